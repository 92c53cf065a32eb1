#include "level/Destinstion.h"

#include <cstdio>
#include <string_view>

namespace {
// The text with the number in the place of its "{}": the shown text translates as the text
// with "{}" (tools/i18n/extract.py lists these).
std::string withNumber(std::string_view text, const char* number) {
  std::string out(text);
  if (const auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, number);
  return out;
}
} // namespace

std::string distanceText(float d) {
  char number[32];
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(d));
  return withNumber("distance:{}meters", number);
}

void Destinstion::tick() {
  distance = ::distance(endpoint->position(), object().position());
  distancetext->setText(distanceText(distance));
}

void Destinstion::describe(Fields& f) {
  f("endpoint", endpoint)("distancetext", distancetext)("distance", distance);
}
