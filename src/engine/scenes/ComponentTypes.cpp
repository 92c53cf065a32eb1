/*
 * Holds the lists behind the component table and looks entries up by name. Lookups walk the lists
 * in order, and a name that is not found gives -1 or null, leaving the message to the caller. A
 * duplicate name is a mistake in the table's code, not in scene data, so it throws.
 */
#include "engine/scenes/ComponentTypes.h"

#include <stdexcept>

namespace engine {

int ComponentType::propertyIndex(std::string_view name) const {
  for (std::size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string ComponentType::propertyNames() const {
  std::string names;
  for (const Property& p : properties_)
    names.append(names.empty() ? "" : ", ").append(p.name);
  return names.empty() ? "none" : names;
}

void ComponentType::addProperty(std::string name, Apply apply) {
  if (propertyIndex(name) >= 0)
    throw std::logic_error("component property listed twice: " + name_ + "." + name);
  properties_.push_back({std::move(name), std::move(apply)});
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
  for (const auto& type : types_)
    if (type->name() == name) return type.get();
  return nullptr;
}

std::string ComponentTypes::names() const {
  std::string names;
  for (const auto& type : types_)
    names.append(names.empty() ? "" : ", ").append(type->name());
  return names;
}

ComponentType& ComponentTypes::insert(std::unique_ptr<ComponentType> type) {
  if (find(type->name())) throw std::logic_error("component type listed twice: " + type->name());
  // The builder returned by add keeps a reference to this type. It stays valid as the vector
  // grows, because only the owning pointers move.
  types_.push_back(std::move(type));
  return *types_.back();
}

} // namespace engine
