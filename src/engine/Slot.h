#pragma once
// The loaders' and inspectors' hold on a field slot. FieldSlot keeps what it does private to
// game code and befriends this class alone: game code declares its fields through Fields and
// cannot read, write or bind them behind the loader's back.

#include "platform/Fields.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Slot {
public:
  // The slot a visitor is handed, for the length of the visit.
  Slot(FieldSlot& slot) noexcept : slot_(&slot) {}
  // A slot kept past the visit (a script's target, a static value).
  explicit Slot(std::unique_ptr<FieldSlot> slot) noexcept
      : owned_(std::move(slot)), slot_(owned_.get()) {}

  FieldKind kind() const { return slot_->kind(); }
  // A slot for the same field that outlives this one.
  Slot clone() const { return Slot(slot_->clone()); }
  // For messages: "number", "integer", "flag", "text", "scene object", "Image component" ...
  std::string typeName() const { return slot_->typeName(); }

  double number() const { return slot_->number(); }
  void setNumber(double v) const { slot_->setNumber(v); }
  std::string text() const { return slot_->text(); }
  void setText(std::string v) const { slot_->setText(std::move(v)); }

  RefTarget refTarget() const { return slot_->refTarget(); }
  const std::type_info& refType() const { return slot_->refType(); }
  // Points the reference at what the field needs on that object; false, leaving it
  // unchanged, when the object has none. nullptr empties it.
  bool bindObject(SceneObject* object) const { return slot_->bindObject(object); }
  // Points an asset reference at the asset; false when it is of another kind.
  bool bindAsset(Asset* asset) const { return slot_->bindAsset(asset); }
  // The object the reference points at (for components and behaviours, their object).
  SceneObject* referencedObject() const { return slot_->referencedObject(); }
  Asset* referencedAsset() const { return slot_->referencedAsset(); }
  // The field name used in failure reports.
  void setName(std::string_view name) const { slot_->setName(name); }

  std::size_t size() const { return slot_->size(); }
  void resize(std::size_t n) const { slot_->resize(n); }
  // Entry i of a list field, or nothing past its end.
  std::optional<Slot> element(std::size_t i) const {
    if (auto entry = slot_->element(i)) return Slot(std::move(entry));
    return std::nullopt;
  }
  std::string elementTypeName() const { return slot_->elementTypeName(); }

private:
  std::unique_ptr<FieldSlot> owned_;
  FieldSlot* slot_;
};

} // namespace engine
