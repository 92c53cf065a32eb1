#pragma once
// Everything game code reaches of the engine, in one table. Behaviours reach it through
// Behaviour's accessors; nothing else of the engine is visible to them.

class Clock;
class SceneLoader;
class Tweens;
class Audio;
class Input;
class Device;
class AdService;
class PrefStore;
class VehicleKit;
class Languages;
class Graphics;
class RoadTraffic;

struct Services {
  Clock& clock;           // scaled game time of the current frame, time scale
  SceneLoader& scenes;    // deferred loads by name from the build list, reload
  Tweens& tweens;         // tweens of the active scene
  Audio& audio;           // master volume
  Input& input;           // pointer held, position, "Mouse X"
  Device& device;         // vibrate, keep awake, web address, quit, screen, random, log
  AdService& ads;         // banners and interstitials, fire-and-forget
  PrefStore& prefs;       // stored progress, answered from memory
  VehicleKit& vehicleKit; // on-screen control layout of the vehicle package
  Languages& languages;   // the language texts are shown in, chosen in the settings
  Graphics& graphics;     // the graphics quality, chosen in the settings
  RoadTraffic& traffic;   // how much road traffic runs, chosen in the settings
};
