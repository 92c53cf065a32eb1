#pragma once
// Where each game library makes its behaviour classes and static values known by name, so
// scene data can create them and scripts can read them. Each library has one function,
// registerXxx(Registry&), that the app calls at start-up.

#include "platform/Fields.h"

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

class Behaviour;

class Registry {
public:
  virtual ~Registry() = default;

  template <class B> void add(std::string_view className) {
    addClass(className, typeid(B), [] { return std::unique_ptr<Behaviour>(new B()); });
  }
  // A value that lives for one run of the app (LevelSelection::levelNO ...).
  template <class T> void addStatic(std::string_view owner, std::string_view name, T& value) {
    addStaticSlot(owner, name, [&value] { return detail::SlotMaker::make(value); });
  }

protected:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  using SlotFactory = std::function<std::unique_ptr<FieldSlot>()>;
  virtual void addClass(std::string_view className, const std::type_info& type,
                        Factory factory) = 0;
  virtual void addStaticSlot(std::string_view owner, std::string_view name, SlotFactory slot) = 0;
};
