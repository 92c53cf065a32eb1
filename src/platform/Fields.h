#pragma once
// Reflection of behaviours: each behaviour lists its fields in declared order and its public
// operations, by the names the game was designed with, so that scene data can fill fields and
// bind buttons by name and scenario scripts can read fields and call operations.
//
//   void Gameplay::describe(Fields& f) {
//     f("drivingCam", drivingCam)("panel", panel)("levels", levels) ... ;
//     f.op("pause", &Gameplay::pause).op("UpdateLevelTimer", &Gameplay::UpdateLevelTimer);
//   }

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/TimedRoutine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <variant>

class SceneObject;
class Behaviour;
class Component;
class Fields;
class Registry;

namespace engine {
class Slot;
}

enum class FieldKind { Number, Integer, Flag, Text, Reference, List };
// What a reference field points at.
enum class RefTarget { Object, Component, Behaviour, Asset };

std::string demangledTypeName(const std::type_info& type);

namespace detail {
template <class T> class ScalarSlot;
template <class T> class RefSlot;
template <class T> class ListSlot;
} // namespace detail

// One field, seen through its kind; only the members of the field's kind do anything. Game
// code declares its fields through Fields and never handles a slot: what a slot does is for
// the loaders and inspectors, through engine::Slot.
class FieldSlot {
public:
  virtual ~FieldSlot() = default;

private:
  friend class engine::Slot;
  template <class T> friend class detail::ListSlot;

  virtual FieldKind kind() const = 0;
  // A slot for the same field (slots only refer to their field).
  virtual std::unique_ptr<FieldSlot> clone() const = 0;
  // For messages: "number", "integer", "flag", "text", "scene object", "Image", "sprite" ...
  virtual std::string typeName() const = 0;

  virtual double number() const { return 0.0; }
  virtual void setNumber(double) {}
  virtual std::string text() const { return {}; }
  virtual void setText(std::string) {}

  virtual RefTarget refTarget() const { return RefTarget::Object; }
  virtual const std::type_info& refType() const { return typeid(void); }
  // Points the reference at what the field needs on that object (the object itself, its
  // component or behaviour of the field's type); false, leaving it unchanged, when the object
  // has none. nullptr empties it.
  virtual bool bindObject(SceneObject*) { return false; }
  // Points an asset reference at the asset; false when it is of another kind.
  virtual bool bindAsset(Asset*) { return false; }
  // The object the reference points at (for components and behaviours, their object).
  virtual SceneObject* referencedObject() const { return nullptr; }
  virtual Asset* referencedAsset() const { return nullptr; }
  virtual void setName(std::string_view) {}

  virtual std::size_t size() const { return 0; }
  virtual void resize(std::size_t) {}
  virtual std::unique_ptr<FieldSlot> element(std::size_t) { return nullptr; }
  virtual std::string elementTypeName() const { return {}; }
};

// The slots of each kind of field. Their members are private: Fields makes them on the stack,
// Registry and list slots through SlotMaker, and the engine uses them as FieldSlots.
namespace detail {
template <class T> constexpr bool isNumber = std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T> struct SlotType { using type = ScalarSlot<T>; };
template <class T> struct SlotType<Ref<T>> { using type = RefSlot<T>; };
template <class T> struct SlotType<List<T>> { using type = ListSlot<T>; };

class SlotMaker {
  friend class ::Registry;
  template <class T> friend class ListSlot;

  template <class T> static std::unique_ptr<FieldSlot> make(T& field) {
    return std::unique_ptr<FieldSlot>(new typename SlotType<T>::type(field));
  }
};

template <class T> class ScalarSlot final : public FieldSlot {
  friend class ::Fields;
  friend class SlotMaker;

  explicit ScalarSlot(T& field) : field_(field) {}
  std::unique_ptr<FieldSlot> clone() const override {
    return std::unique_ptr<FieldSlot>(new ScalarSlot(field_));
  }
  FieldKind kind() const override {
    if constexpr (std::is_same_v<T, bool>)
      return FieldKind::Flag;
    else if constexpr (std::is_same_v<T, int>)
      return FieldKind::Integer;
    else if constexpr (isNumber<T>)
      return FieldKind::Number;
    else
      return FieldKind::Text;
  }
  std::string typeName() const override {
    switch (kind()) {
    case FieldKind::Flag:
      return "flag";
    case FieldKind::Integer:
      return "integer";
    case FieldKind::Number:
      return "number";
    default:
      return "text";
    }
  }
  double number() const override {
    if constexpr (std::is_same_v<T, std::string>)
      return 0.0;
    else
      return static_cast<double>(field_);
  }
  void setNumber(double v) override {
    if constexpr (std::is_same_v<T, bool>)
      field_ = v != 0.0;
    else if constexpr (!std::is_same_v<T, std::string>)
      field_ = static_cast<T>(v);
  }
  std::string text() const override {
    if constexpr (std::is_same_v<T, std::string>)
      return field_;
    else
      return {};
  }
  void setText(std::string v) override {
    if constexpr (std::is_same_v<T, std::string>) field_ = std::move(v);
  }

  T& field_;
};

template <class T> class RefSlot final : public FieldSlot {
  friend class ::Fields;
  friend class SlotMaker;

  explicit RefSlot(Ref<T>& field) : field_(field) {}
  std::unique_ptr<FieldSlot> clone() const override {
    return std::unique_ptr<FieldSlot>(new RefSlot(field_));
  }
  FieldKind kind() const override { return FieldKind::Reference; }
  std::string typeName() const override;
  RefTarget refTarget() const override {
    if constexpr (std::is_same_v<T, SceneObject>)
      return RefTarget::Object;
    else if constexpr (std::is_base_of_v<Asset, T>)
      return RefTarget::Asset;
    else if constexpr (std::is_base_of_v<Behaviour, T>)
      return RefTarget::Behaviour;
    else
      return RefTarget::Component;
  }
  const std::type_info& refType() const override { return typeid(T); }
  bool bindObject(SceneObject* object) override;
  bool bindAsset(Asset* asset) override {
    if constexpr (std::is_base_of_v<Asset, T>) {
      if (!asset) {
        field_.set(nullptr);
        return true;
      }
      if (auto* typed = dynamic_cast<T*>(asset)) {
        field_.set(typed);
        return true;
      }
    }
    return false;
  }
  SceneObject* referencedObject() const override;
  Asset* referencedAsset() const override {
    if constexpr (std::is_base_of_v<Asset, T>)
      return field_.get();
    else
      return nullptr;
  }
  void setName(std::string_view name) override { field_.setName(name); }

  Ref<T>& field_;
};

template <class T> class ListSlot final : public FieldSlot {
  friend class ::Fields;
  friend class SlotMaker;

  explicit ListSlot(List<T>& field) : field_(field) {}
  std::unique_ptr<FieldSlot> clone() const override {
    return std::unique_ptr<FieldSlot>(new ListSlot(field_));
  }
  FieldKind kind() const override { return FieldKind::List; }
  std::string typeName() const override { return "list of " + elementTypeName(); }
  std::string elementTypeName() const override {
    T probe{};
    return SlotMaker::make(probe)->typeName();
  }
  std::size_t size() const override { return field_.size(); }
  void resize(std::size_t n) override { field_.resize(n); }
  std::unique_ptr<FieldSlot> element(std::size_t i) override {
    if (i >= field_.size()) return nullptr;
    return SlotMaker::make(field_.items_[i]);
  }
  void setName(std::string_view name) override { field_.setName(name); }

  List<T>& field_;
};
} // namespace detail

// The argument of an operation called by name (a button binding passes none).
using OperationArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Integer, Number, Text };

struct Operation {
  ArgKind arg = ArgKind::None;
  std::function<void(const OperationArg&)> call;
};

// Visits the fields and operations of one behaviour.
class Fields {
public:
  explicit Fields(Behaviour& self) : self_(self) {}
  virtual ~Fields() = default;

  template <class T> Fields& operator()(std::string_view name, T& field) {
    typename detail::SlotType<T>::type slot(field);
    visitField(name, slot);
    return *this;
  }

  // A public operation: a member function with no argument or one int, float or string
  // argument. One that returns a TimedRoutine starts it, owned by the behaviour.
  template <class B, class R, class... A> Fields& op(std::string_view name, R (B::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    if (!wantsOperations()) return *this;
    B& self = static_cast<B&>(self_);
    Operation operation;
    if constexpr (sizeof...(A) == 0) {
      operation.call = [&self, fn](const OperationArg&) { invoke(self, fn); };
    } else {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      if constexpr (std::is_same_v<Arg, int>)
        operation.arg = ArgKind::Integer;
      else if constexpr (detail::isNumber<Arg>)
        operation.arg = ArgKind::Number;
      else
        operation.arg = ArgKind::Text;
      operation.call = [&self, fn](const OperationArg& arg) {
        if constexpr (std::is_same_v<Arg, int>)
          invoke(self, fn, std::get<int>(arg));
        else if constexpr (detail::isNumber<Arg>)
          invoke(self, fn, static_cast<Arg>(std::get<float>(arg)));
        else
          invoke(self, fn, std::get<std::string>(arg));
      };
    }
    visitOperation(name, operation);
    return *this;
  }

  Behaviour& self() const noexcept { return self_; }

protected:
  virtual void visitField(std::string_view name, FieldSlot& slot) = 0;
  virtual void visitOperation(std::string_view, const Operation&) {}
  // Visitors that only look at fields say so and no operation is built.
  virtual bool wantsOperations() const { return true; }

private:
  template <class B, class R, class... A, class... V>
  static void invoke(B& self, R (B::*fn)(A...), V&&... args) {
    if constexpr (std::is_same_v<R, TimedRoutine>)
      startOwned(self, (self.*fn)(std::forward<V>(args)...));
    else
      (self.*fn)(std::forward<V>(args)...);
  }
  static void startOwned(Behaviour& owner, TimedRoutine routine);

  Behaviour& self_;
};
