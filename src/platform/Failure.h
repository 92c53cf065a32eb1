#pragma once
// The failure rule: a reference or list entry that the scene data does not provide stops the
// operation (or routine) at that step. Checked references throw MissingReference; the engine
// catches it at every entry point (wake, start, ticks, contacts, button operations, routine
// steps), logs it once per place, and the rest of the game goes on.

#include <stdexcept>
#include <string>

class MissingReference : public std::runtime_error {
public:
  // field: what was missing, as the behaviour names it ("panel[1]", "Notes[3]", "victory").
  explicit MissingReference(std::string field, std::string detail = {})
      : std::runtime_error(detail.empty() ? field : field + " (" + detail + ")"),
        field_(std::move(field)) {}
  const std::string& field() const { return field_; }

private:
  std::string field_;
};
