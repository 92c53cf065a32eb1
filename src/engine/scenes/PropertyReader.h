#pragma once
// Reads one property of a component from scene data, for the component types each layer adds.
// A value of the wrong kind is reported at its place (file and JSON path) and the reader
// leaves the component's value as it was.

#include "engine/scenes/AssetSet.h"
#include "engine/scenes/DataValue.h"

#include "platform/Math.h"
#include "platform/Widgets.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SceneObject;

namespace engine {

class LoadErrors;
class SceneLinker;

class PropertyReader {
public:
  PropertyReader(SceneLinker& linker, DataValue value, SceneObject& holder)
      : linker_(linker), value_(value), holder_(holder) {}

  const DataValue& value() const noexcept { return value_; }
  const nlohmann::json& json() const noexcept { return value_.json(); }
  LoadErrors& errors() const noexcept;
  // Reports "expected <expected>, got ..." at this value.
  void fail(std::string_view expected) const;

  // Into an existing value, left unchanged on an error.
  void read(float& into) const;
  void read(int& into) const;
  void read(bool& into) const;
  void read(std::string& into) const;
  void read(glm::vec2& into) const; // [x, y]
  void read(Vec3& into) const;      // [x, y, z]
  void read(glm::vec4& into) const; // a colour, "#rrggbb" or "#rrggbbaa"
  template <class T> T get(T fallback) const {
    read(fallback);
    return fallback;
  }

  // One of a few names: choice({{"drive", Gear::Drive}, ...}, current).
  template <class E>
  E choice(std::initializer_list<std::pair<std::string_view, E>> options, E fallback) const {
    if (json().is_string())
      for (const auto& [name, option] : options)
        if (json().template get_ref<const std::string&>() == name) return option;
    std::string names;
    for (const auto& [name, option] : options)
      names.append(names.empty() ? "one of \"" : ", \"").append(name).append("\"");
    fail(names);
    return fallback;
  }

  // An asset by name ("door" or "sound:door"); nullptr for null or an error.
  template <class A> A* asset() const {
    if (json().is_null()) return nullptr;
    return dynamic_cast<A*>(findAsset(assetKindOf(typeid(A))));
  }
  // Button bindings, resolved and wrapped in the failure boundary.
  std::vector<Button::Binding> bindings() const;
  std::vector<Slider::Listener> valueBindings() const;
  // For an object of named values ({"DoorOpen": false}): calls each(name, reader) in turn.
  template <class F> void entries(F&& each) const {
    if (!json().is_object()) {
      fail("an object of names and values");
      return;
    }
    for (auto it = json().begin(); it != json().end(); ++it) {
      PropertyReader inner(linker_, value_.at(*it), holder_);
      each(it.key(), inner);
    }
  }
  // For a list: calls each(reader) for every element.
  template <class F> void elements(F&& each) const {
    if (!json().is_array()) {
      fail("a list");
      return;
    }
    for (const auto& element : json()) {
      PropertyReader inner(linker_, value_.at(element), holder_);
      each(inner);
    }
  }

private:
  Asset* findAsset(std::optional<AssetKind> kind) const;

  SceneLinker& linker_;
  DataValue value_;
  SceneObject& holder_;
};

} // namespace engine
