/*
 * Holds three ordered maps: factories by class name, class names by C++ type, and slot factories
 * by "Owner::name". addClass() fills the first two together, so a behaviour made by create() can
 * be named again by nameOf(). The name lists come out sorted, whatever the order of registration.
 */
#include "engine/ClassRegistry.h"

#include "platform/Behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

// The demangler allocates its result with malloc, hence the free(), which accepts null. If
// demangling fails, the raw type name is returned.
std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}

namespace engine {

void ClassRegistry::addClass(std::string_view className, const std::type_info& type,
                             Factory factory) {
  // Checked before either map is touched, so a refused class leaves the registry unchanged.
  if (factories_.contains(className))
    throw std::logic_error("behaviour class registered twice: " + std::string(className));
  factories_.emplace(std::string(className), std::move(factory));
  // emplace keeps the first entry: a type registered under two names reports the earlier one.
  names_.emplace(std::type_index(type), std::string(className));
}

void ClassRegistry::addStaticSlot(std::string_view owner, std::string_view name, SlotFactory slot) {
  statics_.emplace(std::string(owner) + "::" + std::string(name), std::move(slot));
}

std::unique_ptr<Behaviour> ClassRegistry::create(std::string_view className) const {
  auto it = factories_.find(className);
  return it == factories_.end() ? nullptr : it->second();
}

std::string ClassRegistry::nameOf(const std::type_info& type) const {
  auto it = names_.find(std::type_index(type));
  return it == names_.end() ? demangledTypeName(type) : it->second;
}

std::vector<std::string> ClassRegistry::classNames() const {
  std::vector<std::string> names;
  for (auto& [name, factory] : factories_)
    names.push_back(name);
  return names;
}

std::optional<Slot> ClassRegistry::staticSlot(std::string_view owner, std::string_view name) const {
  auto it = statics_.find(std::string(owner) + "::" + std::string(name));
  if (it == statics_.end()) return std::nullopt;
  // The slot is made anew by its factory on each lookup; only the factory is stored.
  return Slot(it->second());
}

std::vector<std::string> ClassRegistry::staticNames() const {
  std::vector<std::string> names;
  for (auto& [name, slot] : statics_)
    names.push_back(name);
  return names;
}

} // namespace engine
