#pragma once
// Fills a behaviour's fields from the entries scene data gives for it, by the names its
// describe() lists: numbers, whole numbers, flags, texts, references to objects, components,
// behaviours and assets, and lists of those. An entry that names no field is left unused for
// the caller to report; a field with no entry stays empty.

#include "engine/scenes/DataValue.h"

#include "engine/Slot.h"

#include <vector>

namespace engine {

class SceneLinker;

class FieldFiller final : public Fields {
public:
  FieldFiller(Behaviour& behaviour, std::vector<DataEntry>& entries, SceneLinker& linker)
      : Fields(behaviour), entries_(entries), linker_(linker) {}

protected:
  void visitField(std::string_view name, FieldSlot& slot) override;
  bool wantsOperations() const override { return false; }

private:
  void fill(const Slot& slot, const DataValue& value);
  void fillReference(const Slot& slot, const DataValue& value);
  std::string targetName(const Slot& slot) const;

  std::vector<DataEntry>& entries_;
  SceneLinker& linker_;
};

} // namespace engine
