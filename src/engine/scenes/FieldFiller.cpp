/*
 * Matches scene entries to the fields a behaviour describes and writes each value through the
 * field's slot. visitField finds the entry and fill converts it by the slot's kind, calling itself
 * for list elements and handing references to fillReference, which resolves them through the
 * linker. Problems go to the linker's LoadErrors and filling carries on, so one load can report
 * several.
 */
#include "engine/scenes/FieldFiller.h"

#include "engine/ClassRegistry.h"
#include "engine/scenes/DataReading.h"
#include "engine/scenes/SceneLinker.h"

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

namespace engine {

void FieldFiller::visitField(std::string_view name, FieldSlot& slot) {
  for (DataEntry& entry : entries_)
    if (entry.key == name) {
      // Marked before filling, so an entry with a bad value still counts as one that named a
      // field.
      entry.used = true;
      fill(slot, entry.value);
      return;
    }
}

void FieldFiller::fill(const Slot& slot, const DataValue& value) {
  LoadErrors& errors = linker_.errors();
  switch (slot.kind()) {
  case FieldKind::Number:
    // A value that cannot be read leaves the slot untouched.
    if (auto v = readNumber(value, errors)) slot.setNumber(*v);
    return;
  case FieldKind::Integer:
    if (auto v = readInteger(value, errors)) slot.setNumber(*v);
    return;
  case FieldKind::Flag:
    if (auto v = readFlag(value, errors)) slot.setNumber(*v ? 1.0 : 0.0);
    return;
  case FieldKind::Text:
    if (const std::string* v = readText(value, errors)) slot.setText(*v);
    return;
  case FieldKind::Reference:
    fillReference(slot, value);
    return;
  case FieldKind::List:
    break;
  }
  const nlohmann::json& list = value.json();
  if (!list.is_array()) {
    reportExpected(errors, value, cat("a list [...] of ", slot.elementTypeName(), " entries"));
    return;
  }
  // Sized first so that element i exists. A bad element keeps its place, and those after it keep
  // their index.
  slot.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto element = slot.element(i)) fill(*element, value.at(list[i]));
}

std::string FieldFiller::targetName(const Slot& slot) const {
  if (slot.refTarget() == RefTarget::Behaviour)
    return cat(linker_.registry().nameOf(slot.refType()), " behaviour");
  return slot.typeName();
}

void FieldFiller::fillReference(const Slot& slot, const DataValue& value) {
  const bool asset = slot.refTarget() == RefTarget::Asset;
  // null leaves the reference empty: the operation that needs it stops there at run time.
  if (value.json().is_null()) {
    if (asset)
      slot.bindAsset(nullptr);
    else
      slot.bindObject(nullptr);
    return;
  }
  LoadErrors& errors = linker_.errors();
  if (!value.json().is_string()) {
    reportExpected(errors, value,
                   asset ? cat("the name of a ", targetName(slot), " or null")
                         : cat("a reference to a ", targetName(slot),
                               " (\"Path/From/Root\", \"#id\", \"./child\") or null"));
    return;
  }
  if (asset) {
    // The lookup goes by asset kind; bindAsset then refuses one whose type does not fit.
    Asset* found = linker_.asset(value, assetKindOf(slot.refType()));
    if (found && !slot.bindAsset(found))
      errors.add(value, cat("\"", found->name(), "\" is not a ", targetName(slot)));
    return;
  }
  // The behaviour's own object is passed as the starting point for relative paths such as
  // "./child".
  SceneObject* object = linker_.object(value, self().object());
  if (object && !slot.bindObject(object))
    errors.add(value, cat("object \"", object->path(), "\" has no ", targetName(slot),
                          " (expected for this field)"));
}

} // namespace engine
