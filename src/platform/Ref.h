#pragma once
// Checked references and lists, the types of the fields that scene data fills.
// Dereferencing an empty reference, one whose object was removed from the scene, or a list
// entry that does not exist throws MissingReference naming the field: the engine then stops
// the operation at that step (see Failure.h).

#include "platform/Failure.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
struct EngineAccess;
}

namespace detail {
template <class T> class ListSlot;
template <class T> bool isGone(const T* p) {
  if constexpr (requires { p->removed(); })
    return p->removed();
  else
    return false;
}
} // namespace detail

template <class T> class Ref {
public:
  using element_type = T;
  Ref() = default;
  Ref(T* target) : target_(target) {}
  Ref(T& target) : target_(&target) {}

  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }
  // The target, or nullptr when it is empty or gone; never throws.
  T* get() const noexcept { return present() ? target_ : nullptr; }
  explicit operator bool() const noexcept { return present(); }
  bool operator==(const Ref& other) const noexcept { return get() == other.get(); }

  void set(T* target) noexcept { target_ = target; }
  // The field name used in failure reports; set when the owning behaviour is described.
  std::string_view name() const noexcept { return name_; }
  void setName(std::string_view name) noexcept { name_ = name; }

private:
  bool present() const noexcept { return target_ != nullptr && !detail::isGone(target_); }
  T& checked() const {
    if (!target_) throw MissingReference(std::string(name_.empty() ? "reference" : name_), "empty");
    if (detail::isGone(target_))
      throw MissingReference(std::string(name_.empty() ? "reference" : name_),
                             "removed from the scene");
    return *target_;
  }

  T* target_ = nullptr;
  std::string_view name_;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

// An ordered list from scene data, indexed from 0. Indexing past the end, below 0, or at an
// empty reference entry throws MissingReference ("panel[2]").
template <class T> class List {
public:
  using value_type = T;
  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}

  int count() const noexcept { return static_cast<int>(items_.size()); }
  std::size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }

  T& operator[](int index) { return checked(index); }
  const T& operator[](int index) const { return const_cast<List*>(this)->checked(index); }

  // True when the entry exists and, for references, is present; never throws.
  bool has(int index) const noexcept {
    if (index < 0 || index >= count()) return false;
    if constexpr (IsRef<T>::value)
      return static_cast<bool>(items_[static_cast<std::size_t>(index)]);
    else
      return true;
  }

  auto begin() noexcept { return items_.begin(); }
  auto end() noexcept { return items_.end(); }
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }
  void push_back(T item) { items_.push_back(std::move(item)); }
  void resize(std::size_t n) { items_.resize(n); }
  void clear() noexcept { items_.clear(); }

  std::string_view name() const noexcept { return name_; }
  void setName(std::string_view name) noexcept { name_ = name; }

private:
  // Unchecked access: the loaders' field slots and the engine (EngineAccess) only.
  friend struct engine::EngineAccess;
  friend class detail::ListSlot<T>;

  T& checked(int index) {
    if (index < 0 || index >= count())
      throw MissingReference(entryName(index), "list has " + std::to_string(items_.size()) +
                                                   (items_.size() == 1 ? " entry" : " entries"));
    T& item = items_[static_cast<std::size_t>(index)];
    if constexpr (IsRef<T>::value) {
      if (!item) throw MissingReference(entryName(index), "empty entry");
    }
    return item;
  }
  std::string entryName(int index) const {
    return std::string(name_.empty() ? "list" : name_) + "[" + std::to_string(index) + "]";
  }

  std::vector<T> items_;
  std::string_view name_;
};
