#pragma once
// What the runtime lends each scene: the app-wide services, and the engine's own parts that
// scenes report to. Scenes add their tweens to make the Services table game code sees.

class Audio;
class Input;
class Device;
class AdService;
class PrefStore;
class VehicleKit;
class Languages;
class Graphics;
class RoadTraffic;
class SceneLoader;

namespace engine {

class FrameClock;
class FailureReporter;
class EventLog;
class ClassRegistry;

struct AppContext {
  FrameClock& clock;
  SceneLoader& scenes;
  Audio& audio;
  Input& input;
  Device& device;
  AdService& ads;
  PrefStore& prefs;
  VehicleKit& vehicleKit;
  Languages& languages;
  Graphics& graphics;
  RoadTraffic& traffic;
  FailureReporter& failures;
  EventLog& events;
  const ClassRegistry& registry;
};

} // namespace engine
