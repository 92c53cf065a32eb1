/*
 * Hands one local ComponentTypes to each layer's add function in turn and returns the filled
 * table. A layer's components can be named in scene files only if its add function is called here.
 */
#include "engine/assembly/ComponentTable.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/traffic/TrafficComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/vehicles/VehicleComponents.h"

namespace engine {

ComponentTypes makeComponentTable() {
  ComponentTypes t;
  addPhysicsComponents(t);
  addAudioComponents(t);
  addAnimationComponents(t);
  addVehicleComponents(t);
  addTrafficComponents(t);
  addRenderComponents(t);
  addUiComponents(t);
  return t;
}

} // namespace engine
