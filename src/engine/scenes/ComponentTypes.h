#pragma once
// The component types scene data can name ({"type": "Image", "sprite": "logo"}), each with the
// properties it reads, in the order they are applied (a slider's bounds before its value).
// Each layer of the engine adds its own (assembly/ComponentTable.cpp lists them).

#include "engine/scenes/PropertyReader.h"

#include "platform/Component.h"
#include "platform/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentType {
public:
  using Apply = std::function<void(Component&, PropertyReader&)>;
  struct Property {
    std::string name;
    Apply apply;
  };

  ComponentType(std::string name, std::function<Component&(SceneObject&)> add)
      : name_(std::move(name)), add_(std::move(add)) {}

  const std::string& name() const noexcept { return name_; }
  Component& addTo(SceneObject& object) const { return add_(object); }
  const std::vector<Property>& properties() const noexcept { return properties_; }
  // Index in properties(), or -1.
  int propertyIndex(std::string_view name) const;
  // "sprite, fillAmount" for messages.
  std::string propertyNames() const;
  void addProperty(std::string name, Apply apply);

private:
  std::string name_;
  std::function<Component&(SceneObject&)> add_;
  std::vector<Property> properties_;
};

template <class C> class ComponentTypeBuilder {
public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  // A property read straight into a public member: a float, int, bool, text, Vec3 or colour.
  template <class M> ComponentTypeBuilder& field(std::string name, M C::*member) {
    type_.addProperty(std::move(name), [member](Component& c, PropertyReader& r) {
      r.read(static_cast<C&>(c).*member);
    });
    return *this;
  }
  // Any other property: apply(component, reader).
  ComponentTypeBuilder& property(std::string name, std::function<void(C&, PropertyReader&)> apply) {
    type_.addProperty(std::move(name), [apply = std::move(apply)](Component& c, PropertyReader& r) {
      apply(static_cast<C&>(c), r);
    });
    return *this;
  }

private:
  ComponentType& type_;
};

class ComponentTypes {
public:
  template <class C> ComponentTypeBuilder<C> add(std::string name) {
    auto& type = insert(std::make_unique<ComponentType>(
        std::move(name), [](SceneObject& object) -> Component& { return object.add<C>(); }));
    return ComponentTypeBuilder<C>(type);
  }
  const ComponentType* find(std::string_view name) const;
  // "BoxCollider, RigidBody, ..." for messages.
  std::string names() const;

private:
  ComponentType& insert(std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
};

} // namespace engine
