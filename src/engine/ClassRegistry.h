#pragma once
// The engine's side of Registry: behaviour classes by name (for scene data) and static values
// by "Owner::name" (for scripts).

#include "engine/Slot.h"

#include "platform/Registry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class ClassRegistry final : public Registry {
public:
  // A new behaviour of the class, or nullptr for an unknown name.
  std::unique_ptr<Behaviour> create(std::string_view className) const;
  bool has(std::string_view className) const { return factories_.contains(className); }
  // The registered name of the class, or its C++ name when it was never registered.
  std::string nameOf(const std::type_info& type) const;
  std::vector<std::string> classNames() const;

  // A slot for the static value, or nothing.
  std::optional<Slot> staticSlot(std::string_view owner, std::string_view name) const;
  std::vector<std::string> staticNames() const;

protected:
  void addClass(std::string_view className, const std::type_info& type, Factory factory) override;
  void addStaticSlot(std::string_view owner, std::string_view name, SlotFactory slot) override;

private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
  std::map<std::string, SlotFactory, std::less<>> statics_;
};

} // namespace engine
