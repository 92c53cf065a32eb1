// Prints how each of the game's vehicles drives (bench/HandlingTrack.h measures it): the table
// of the README's "Handling" section.

#include "HandlingTrack.h"

#include <cstdio>

// Prints a Markdown table to standard output, one row per vehicle in the order the track lists
// them. A single Track is loaded once and shared by all the vehicles, which are measured one after
// another.
int main() {
  handling::Track track(std::filesystem::path(ROADLINE_SOURCE_DIR) / "tests" / "fixtures" /
                        "handling");
  std::printf(
      "| Vehicle | Mass | 0-50 km/h | Stop from 50 km/h | Turning circle, outer radius "
      "| Lean at 25 km/h on full lock | Top speed | On a 20 %% climb | 0.4 s tap at 45 km/h "
      "| Held turn at 40 km/h | Kept after a 15° graze at 30 km/h | Over a 0.4 m step | Kept after "
      "a corner clips a pole by 0.1 m at 30 km/h |\n");
  std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
  for (const std::string& name : track.names()) {
    const handling::Figures f = track.measure(name);
    // The thirteen cells here must stay in step with the heading and the separator row. Kilograms
    // become tonnes and shares become percentages, so 0.85 prints as 85 %. A vehicle that does not
    // reach 50 km/h within 90 s has NAN as its time.
    std::printf("| %s | %.1f t | %.1f s | %.1f m (%.1f m/s²) | %.1f m | %.1f° | %.0f km/h | %.0f "
                "km/h | %.1f° | %.1f m/s² | %.0f %%%s | %s | %.0f %% |\n",
                f.name.c_str(), f.mass / 1000.0f, f.zeroTo50, f.brakingDistance, f.braking,
                f.turningRadius, f.lean, f.topSpeed, f.climbSpeed, f.tapHeading, f.heldLateral,
                f.grazeKept * 100.0f, f.grazeSteersAway ? ", steers away" : ", held",
                f.climbsStep ? "yes" : "no", f.clipKept * 100.0f);
  }
  return 0;
}
