/*
 * Turns one JSON value into the C++ type a component property wants. The read() overloads share
 * one pattern: a helper checks the value and reports a mismatch to the linker's error list, and
 * the target is assigned only when the helper yields a result, so a caller's default survives bad
 * data. Bindings and assets need the rest of the scene, so they go to the linker.
 */
#include "engine/scenes/PropertyReader.h"

#include "engine/scenes/DataReading.h"
#include "engine/scenes/SceneLinker.h"

namespace engine {

LoadErrors& PropertyReader::errors() const noexcept {
  return linker_.errors();
}

void PropertyReader::fail(std::string_view expected) const {
  reportExpected(linker_.errors(), value_, expected);
}

void PropertyReader::read(float& into) const {
  if (auto v = readNumber(value_, errors())) into = static_cast<float>(*v);
}

void PropertyReader::read(int& into) const {
  if (auto v = readInteger(value_, errors())) into = *v;
}

void PropertyReader::read(bool& into) const {
  if (auto v = readFlag(value_, errors())) into = *v;
}

void PropertyReader::read(std::string& into) const {
  if (const std::string* v = readText(value_, errors())) into = *v;
}

void PropertyReader::read(glm::vec2& into) const {
  if (auto v = readVec2(value_, errors())) into = *v;
}

void PropertyReader::read(Vec3& into) const {
  if (auto v = readVec3(value_, errors())) into = *v;
}

void PropertyReader::read(glm::vec4& into) const {
  if (auto v = readColour(value_, errors())) into = *v;
}

std::vector<Button::Binding> PropertyReader::bindings() const {
  // Relative targets such as "../Door" are resolved from holder_.
  return linker_.bindings(value_, holder_);
}

std::vector<Slider::Listener> PropertyReader::valueBindings() const {
  return linker_.valueBindings(value_, holder_);
}

Asset* PropertyReader::findAsset(std::optional<AssetKind> kind) const {
  return linker_.asset(value_, kind);
}

} // namespace engine
