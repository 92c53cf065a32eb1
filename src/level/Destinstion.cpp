/*
 * Measures the distance to endpoint on each tick and writes it as text: 12.5 gives
 * "distance:12.5meters".
 */
#include "level/Destinstion.h"

#include <cstdio>

std::string distanceText(float d) {
  char number[32];
  // Even a long result such as 1.234567e-38 fits the buffer.
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(d));
  return std::string("distance:") + number + "meters";
}

void Destinstion::tick() {
  distance = ::distance(endpoint->position(), object().position());
  distancetext->setText(distanceText(distance));
}

void Destinstion::describe(Fields& f) {
  f("endpoint", endpoint)("distancetext", distancetext)("distance", distance);
}
