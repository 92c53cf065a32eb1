/*
 * Turns the settings text into a PlayerSettings that starts with its defaults and is overwritten
 * one entry at a time, so a bad entry costs only itself. Reading the file hands its text to the
 * parser, which checks that the root is an object, warns of unknown keys and then takes the known
 * ones in turn. Reader does the checks shared by several entries. Complaints gather in the
 * caller's list, and a settings object is returned whatever was wrong with the entries.
 */
#include "engine/input/PlayerSettings.h"

#include "engine/RegularFile.h"
#include "engine/scenes/JsonDocument.h"
#include "engine/scenes/LoadErrors.h"

namespace engine {

namespace {

// Holds references only, so the document and the warning list must outlive it.
class Reader {
public:
  Reader(const JsonDocument& document, std::vector<std::string>& warnings)
      : document_(document), warnings_(warnings) {}

  void warn(const nlohmann::json& at, const std::string& what) {
    const std::string place = document_.pathOf(at);
    warnings_.push_back(document_.name() + ": " + (place.empty() ? "" : place + ": ") + what);
  }

  // Both bounds are allowed values. A missing key or a refused value leaves `into` as the caller
  // set it, which is how defaults survive.
  void number(const nlohmann::json& root, const char* key, float& into, float low, float high) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    // The type is tested first, since get<double>() throws on a string or an object.
    if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
      // Six decimals come out of to_string and four characters are kept: 0.25 gives "0.250000",
      // then "0.25", and 10 gives "10.0".
      warn(*it, "expected a number from " + std::to_string(low).substr(0, 4) + " to " +
                    std::to_string(high).substr(0, 4));
      return;
    }
    into = it->get<float>();
  }

  // {"action": [names]}: each list of names read by `named` replaces that action's bindings.
  template <class T, class Named, class Set>
  void lists(const nlohmann::json& root, const char* key, Named named, Set set, const char* what) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_object()) {
      warn(*it, "expected an object of actions and lists of " + std::string(what));
      return;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
      const auto action = actionNamed(entry.key());
      if (!action) {
        warn(*entry, "no action \"" + entry.key() + "\"");
        continue;
      }
      if (!entry->is_array()) {
        warn(*entry, "expected a list of " + std::string(what));
        continue;
      }
      std::vector<T> found;
      // One bad name refuses the whole list, so the action keeps the bindings it had; the loop
      // still runs on to report each bad name. With ["Up", 5] the 5 gets a warning and "Up" is not
      // bound alone.
      bool ok = true;
      for (const auto& name : *entry) {
        const auto control = name.is_string() ? named(name.get<std::string>()) : std::nullopt;
        if (!control) {
          warn(name, "no " + std::string(what) + " named " + name.dump());
          ok = false;
          continue;
        }
        found.push_back(*control);
      }
      if (ok) set(*action, std::move(found));
    }
  }

private:
  const JsonDocument& document_;
  std::vector<std::string>& warnings_;
};

} // namespace

PlayerSettings parsePlayerSettings(const std::string& text, const std::string& name,
                                   std::vector<std::string>& warnings) {
  PlayerSettings settings;
  LoadErrors errors;
  auto document = JsonDocument::parse(text, name, errors);
  if (!document) {
    for (const auto& e : errors.messages())
      warnings.push_back(e);
    return settings;
  }
  Reader reader(*document, warnings);
  const nlohmann::json& root = document->root();
  if (!root.is_object()) {
    reader.warn(root, "expected an object of settings");
    return settings;
  }
  // Unknown keys only get a warning, and the known ones are still read. A setting added below must
  // be named here too, or it would be reported as unknown while being used.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "uiScale" && it.key() != "renderScale" && it.key() != "pointerSpeed" &&
        it.key() != "rumble" && it.key() != "keys" && it.key() != "pad" &&
        it.key() != "padSteering" && it.key() != "language" && it.key() != "traffic" &&
        it.key() != "quality")
      reader.warn(*it, "no setting \"" + it.key() + "\"");
  reader.number(root, "uiScale", settings.uiScale, 0.5f, 2.0f);
  if (root.contains("renderScale")) {
    // renderScale is optional, and number() needs a plain float to fill. -1 lies outside the
    // allowed range, so it is still there after a refusal and the setting stays empty; 0.75
    // replaces it and is stored.
    float scale = -1.0f;
    reader.number(root, "renderScale", scale, 0.25f, 1.0f);
    if (scale > 0) settings.renderScale = scale;
  }
  reader.number(root, "pointerSpeed", settings.pointerSpeed, 0.0f, 10.0f);
  if (const auto it = root.find("rumble"); it != root.end()) {
    if (it->is_boolean())
      settings.rumble = it->get<bool>();
    else
      reader.warn(*it, "expected true or false");
  }
  if (const auto it = root.find("language"); it != root.end()) {
    if (it->is_string())
      settings.language = it->get<std::string>();
    else
      reader.warn(*it, "expected a language code such as \"hi\"");
  }
  // These bindings already hold the defaults, so an action the file does not name keeps its own.
  InputBindings& b = settings.bindings;
  reader.lists<SDL_Scancode>(
      root, "keys", [](const std::string& n) { return keyNamed(n); },
      [&b](Action a, std::vector<SDL_Scancode> keys) { b.setKeys(a, std::move(keys)); }, "key");
  reader.lists<PadControl>(
      root, "pad", [](const std::string& n) { return padControlNamed(n); },
      [&b](Action a, std::vector<PadControl> pad) { b.setPad(a, std::move(pad)); }, "pad control");
  if (const auto it = root.find("padSteering"); it != root.end()) {
    std::string axis = it->is_string() ? it->get<std::string>() : std::string();
    if (axis.find('\0') != std::string::npos) axis.clear(); // SDL would stop at the NUL
    const SDL_GameControllerAxis found = SDL_GameControllerGetAxisFromString(axis.c_str());
    if (axis == "none")
      b.steeringAxis.reset();
    else if (found == SDL_CONTROLLER_AXIS_LEFTX || found == SDL_CONTROLLER_AXIS_RIGHTX)
      b.steeringAxis = found;
    else
      reader.warn(*it, "expected \"leftx\", \"rightx\" or \"none\"");
  }
  if (const auto it = root.find("traffic"); it != root.end()) {
    // A value that is not a string becomes empty text, matches no choice and ends in the same
    // warning as a wrong word.
    const std::string density = it->is_string() ? it->get<std::string>() : std::string();
    if (density == "off" || density == "light" || density == "normal")
      settings.traffic = density;
    else
      reader.warn(*it, "expected \"off\", \"light\" or \"normal\"");
  }
  if (const auto it = root.find("quality"); it != root.end()) {
    const auto quality =
        it->is_string() ? graphicsQualityNamed(it->get<std::string>()) : std::nullopt;
    if (quality)
      settings.quality = *quality;
    else
      reader.warn(*it, "expected \"low\", \"default\" or \"high\"; the default quality is used");
  }
  return settings;
}

PlayerSettings readPlayerSettings(const std::filesystem::path& file,
                                  std::vector<std::string>& warnings) {
  // The scene files' cap, and only a regular file: a link to /dev/zero read until memory ran
  // out, a FIFO blocked the start.
  const RegularFileRead read = readRegularFile(file);
  if (read.outcome == RegularFileRead::Outcome::Missing) return PlayerSettings{};
  if (read.outcome == RegularFileRead::Outcome::Refused) {
    warnings.push_back(file.string() + ": " + read.reason + "; the default settings are used");
    return PlayerSettings{};
  }
  return parsePlayerSettings(read.text, file.string(), warnings);
}

} // namespace engine
