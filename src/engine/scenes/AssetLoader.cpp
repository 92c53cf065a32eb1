/*
 * Turns an assets section of scene data into asset objects owned by a set, checking values before
 * they are stored. load() walks the kinds in a fixed order and passes each entry to make(), which
 * reads materials itself and leaves pictures to image() and describe(), and sounds to sound(). A
 * failed step reports to errors_ and returns an empty result, so a bad entry is left out while its
 * neighbours still load. Pixel and sample counts gather in made_ along the way and reach the set's
 * budget at the end.
 */
#include "engine/scenes/AssetLoader.h"

#include "engine/scenes/DataReading.h"
#include "engine/scenes/ShapeReading.h"
#include "engine/scenes/SoundLength.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A painted picture's pixels; a file's are its own, bounded where it is read.
std::uint64_t picturePixels(const ImageSource& source) {
  if (source.kind == ImageSource::Kind::File) return 0;
  // Counts the outer size alone: a 256 by 128 picture made of three layers adds 32768, whatever
  // its layers hold.
  return static_cast<std::uint64_t>(source.size.x) * static_cast<std::uint64_t>(source.size.y);
}

} // namespace

// A section that fails the first check adds nothing. After that each kind and each entry stands
// alone, and an error in one does not stop the next.
void AssetLoader::load(const DataValue& section, AssetSet& into, const AssetSet* shared) {
  if (!checkObject(section, {"sprites", "textures", "materials", "sounds"}, "an assets section",
                   errors_))
    return;
  // The scope points at the set being filled, so a lookup made later in this call finds what
  // earlier steps added.
  const AssetScope scope{&into, shared};
  // Textures come before the materials that name them.
  for (AssetKind kind :
       {AssetKind::Sprite, AssetKind::Texture, AssetKind::Material, AssetKind::Sound}) {
    const nlohmann::json* named = member(section.json(), assetSectionKey(kind));
    // Each kind is optional; a section without sounds is not an error.
    if (!named) continue;
    const DataValue namedValue = section.at(*named);
    if (!named->is_object()) {
      reportExpected(errors_, namedValue, cat("an object of ", assetKindName(kind), " names"));
      continue;
    }
    for (auto it = named->begin(); it != named->end(); ++it) {
      const DataValue value = section.at(*it);
      // Tested before make(), so a clashing entry is neither built nor counted and the shared
      // asset keeps the name. With no shared set, the test is skipped.
      if (shared && shared->find(kind, it.key())) {
        errors_.add(value, cat(assetKindName(kind), " \"", it.key(),
                               "\" is already defined in assets.json"));
        continue;
      }
      // A null asset has already been reported by make() or its helpers; the name stays undefined
      // in the set.
      if (auto asset = make(kind, it.key(), value, scope)) into.add(kind, std::move(asset));
    }
  }
  // Added once, after the walk, then cleared: without the reset, a loader given sections of 1000
  // and then 500 pixels would add 1500 for the second.
  into.budget += made_;
  made_ = {};
}

// Gives the finished asset, or null once the reason is in errors_. Budget counts are taken after
// the description has been read, so a rejected picture or sound adds nothing. Materials leave the
// switch because their fields need the longer reading below.
std::unique_ptr<Asset> AssetLoader::make(AssetKind kind, const std::string& name,
                                         const DataValue& value, const AssetScope& scope) {
  switch (kind) {
  case AssetKind::Sprite:
    if (auto source = image(value)) {
      made_.picturePixels += picturePixels(*source);
      return std::make_unique<SpriteAsset>(name, *source);
    }
    return nullptr;
  case AssetKind::Texture:
    if (auto source = image(value)) {
      made_.picturePixels += picturePixels(*source);
      return std::make_unique<TextureAsset>(name, *source);
    }
    return nullptr;
  case AssetKind::Sound:
    if (auto source = sound(value)) {
      // A sound file adds nothing to the budget. A tone's length is rounded up, so a product of
      // 44.1 samples counts as 45.
      if (source->kind == SoundSource::Kind::Tone)
        made_.soundSamples += static_cast<std::uint64_t>(std::ceil(source->seconds * kSoundRate));
      return std::make_unique<SoundAsset>(name, *source);
    }
    return nullptr;
  case AssetKind::Material:
    break;
  }
  // Fields left out keep what MaterialAsset starts with. One bad field drops the whole material,
  // and reading stops there, so a material reports its first bad value and not the later ones.
  if (!checkObject(
          value,
          {"color", "texture", "tile", "unlit", "sway", "gloss", "grain", "patch", "patchShare"},
          "a material", errors_))
    return nullptr;
  // Opaque white when no colour is given. It is read ahead of the other fields because the
  // constructor takes it.
  glm::vec4 colour(1.0f);
  if (const auto* c = member(value.json(), "color")) {
    auto read = readColour(value.at(*c), errors_);
    if (!read) return nullptr;
    colour = *read;
  }
  auto material = std::make_unique<MaterialAsset>(name, colour);
  if (const auto* t = member(value.json(), "tile")) {
    auto tile = readNumber(value.at(*t), errors_);
    if (!tile) return nullptr;
    // Both ends are allowed, here and in the ranges below, and the test is made on the double
    // before it is narrowed to float.
    if (*tile < 0.0 || *tile > 1e5) {
      reportExpected(errors_, value.at(*t), "metres from 0 to 100000 (0 stretches the texture)");
      return nullptr;
    }
    material->tile = static_cast<float>(*tile);
  }
  if (const auto* w = member(value.json(), "sway")) {
    auto sway = readNumber(value.at(*w), errors_);
    if (!sway) return nullptr;
    // In the unit the message gives, the limit of 0.2 is 2 metres of movement at a height of 10
    // metres.
    if (*sway < 0.0 || *sway > 0.2) {
      reportExpected(errors_, value.at(*w), "metres a metre of height from 0 to 0.2");
      return nullptr;
    }
    material->sway = static_cast<float>(*sway);
  }
  if (const auto* g = member(value.json(), "gloss")) {
    auto gloss = readNumber(value.at(*g), errors_);
    if (!gloss) return nullptr;
    if (*gloss < 0.0 || *gloss > 1.0) {
      reportExpected(errors_, value.at(*g), "a share of reflected sky from 0 to 1");
      return nullptr;
    }
    material->gloss = static_cast<float>(*gloss);
  }
  if (const auto* g = member(value.json(), "grain")) {
    auto grain = readNumber(value.at(*g), errors_);
    if (!grain) return nullptr;
    if (*grain < 0.0 || *grain > 1.0) {
      reportExpected(errors_, value.at(*g), "a share of the colour from 0 to 1");
      return nullptr;
    }
    material->grain = static_cast<float>(*grain);
  }
  if (const auto* c = member(value.json(), "patch")) {
    auto patch = readColour(value.at(*c), errors_);
    if (!patch) return nullptr;
    material->patch = *patch;
  }
  // Read on its own: a share without a patch colour is accepted, and so is a colour without a
  // share.
  if (const auto* s = member(value.json(), "patchShare")) {
    auto share = readNumber(value.at(*s), errors_);
    if (!share) return nullptr;
    if (*share < 0.0 || *share > 1.0) {
      reportExpected(errors_, value.at(*s), "a share of the surface from 0 to 1");
      return nullptr;
    }
    material->patchShare = static_cast<float>(*share);
  }
  if (const auto* u = member(value.json(), "unlit")) {
    auto unlit = readFlag(value.at(*u), errors_);
    // Asks whether a flag could be read, not what it says: "unlit": false passes and is stored.
    if (!unlit) return nullptr;
    material->unlit = *unlit;
  }
  if (const auto* t = member(value.json(), "texture")) {
    const std::string* textureName = readText(value.at(*t), errors_);
    if (!textureName) return nullptr;
    // Looks in the section's own textures, then the shared ones, which works because load() makes
    // textures before materials. A texture that was itself rejected is in neither, so a material
    // naming it is reported too.
    auto* texture = dynamic_cast<Texture*>(scope.find(AssetKind::Texture, *textureName));
    if (!texture) {
      errors_.add(value.at(*t), cat("unknown texture \"", *textureName, "\""));
      return nullptr;
    }
    material->setMainTexture(*texture);
  }
  return material;
}

// True for "down", which is also the answer when the key is missing, and false for "across". Empty
// means a wrong value that has been reported, so callers must test for presence before they use
// the value.
std::optional<bool> AssetLoader::direction(const DataValue& holder) {
  const auto* d = member(holder.json(), "direction");
  if (!d) return true;
  if (d->is_string() && (*d == "down" || *d == "across")) return *d == "down";
  reportExpected(errors_, holder.at(*d), "\"down\" or \"across\"");
  return std::nullopt;
}

namespace {

// The keys that describe what a picture shows; a picture (or a layer) has exactly one.
constexpr std::string_view kDescriptions[] = {"color", "gradient", "stripes", "file", "noise",
                                              "bricks", "disc", "layers", "dots", "svg",
                                              // the painted shapes (ShapeReading.h)
                                              "polygon", "star", "crescent"};

} // namespace

// Reads the size first, because describe() hands it on to layers. Without a size, the one
// ImageSource starts with stays.
std::optional<ImageSource> AssetLoader::image(const DataValue& value) {
  if (!checkObject(value,
                   {"color", "gradient", "stripes", "file", "noise", "bricks", "disc", "layers",
                    "dots", "svg", "polygon", "star", "crescent", "size"},
                   "a picture", errors_))
    return std::nullopt;
  const nlohmann::json& j = value.json();
  ImageSource source;
  // A bad size is remembered instead of returned at once, so that faults in the description are
  // reported in the same run.
  bool ok = true;
  if (const auto* s = member(j, "size")) {
    // Pictures are painted in memory at load: a bound keeps that to 64 MB.
    const auto side = [](const nlohmann::json& n) {
      // Whole numbers only: 64.0 is refused. Comparing as 64 bits comes before the narrowing to
      // int, so a huge number cannot wrap into the range.
      return n.is_number_integer() && n.get<std::int64_t>() >= 1 &&
             n.get<std::int64_t>() <= ImageSource::kMaxSide;
    };
    if (s->is_array() && s->size() == 2 && side((*s)[0]) && side((*s)[1])) {
      source.size = {(*s)[0].get<int>(), (*s)[1].get<int>()};
    } else {
      reportExpected(errors_, value.at(*s),
                     cat("a size in pixels [width, height], each from 1 to ",
                         std::to_string(ImageSource::kMaxSide)));
      ok = false;
    }
  }
  if (!describe(value, source, true)) return std::nullopt;
  if (!ok) return std::nullopt;
  return source;
}

// Fills `source` step by step and may leave it half filled when it returns false; both callers
// then throw it away. It calls itself for layers, one level deep.
bool AssetLoader::describe(const DataValue& value, ImageSource& source, bool layersAllowed) {
  const nlohmann::json& j = value.json();
  int described = 0;
  for (std::string_view key : kDescriptions)
    described += j.contains(key) ? 1 : 0;
  // {"color", "noise"} counts 2 and a lone "size" counts 0; both are refused. With exactly one key
  // present, the order of the branches below does not change the result.
  if (described != 1) {
    errors_.add(value, "a picture needs exactly one of \"color\", \"gradient\", \"stripes\", "
                       "\"file\", \"noise\", \"bricks\", \"disc\", \"layers\", \"dots\", "
                       "\"svg\", \"polygon\", \"star\" or \"crescent\"");
    return false;
  }
  // Colours listed under `key` of `holder`, at least `least` of them.
  auto colourList = [this](const DataValue& holder, const char* key, std::size_t least,
                           std::size_t most,
                           const char* what) -> std::optional<std::vector<glm::vec4>> {
    const auto* list = member(holder.json(), key);
    if (!list || !list->is_array() || list->size() < least || list->size() > most) {
      // A missing list has no value to point at, so the error goes to its holder.
      errors_.add(list ? holder.at(*list) : holder, what);
      return std::nullopt;
    }
    std::vector<glm::vec4> colours;
    for (const auto& c : *list) {
      auto colour = readColour(holder.at(c), errors_);
      if (!colour) return std::nullopt;
      colours.push_back(*colour);
    }
    return colours;
  };
  // A whole number of pixels from 1 to the largest side, when given.
  auto pixels = [this](const DataValue& holder, const char* key, int& into) {
    const auto* n = member(holder.json(), key);
    // A missing key counts as success and leaves `into` at its default, which lets callers chain
    // several sizes in one condition.
    if (!n) return true;
    auto v = readInteger(holder.at(*n), errors_);
    if (!v) return false;
    if (*v < 1 || *v > ImageSource::kMaxSide) {
      reportExpected(errors_, holder.at(*n),
                     cat("pixels from 1 to ", std::to_string(ImageSource::kMaxSide)));
      return false;
    }
    into = *v;
    return true;
  };

  if (const auto* c = member(j, "color")) {
    auto colour = readColour(value.at(*c), errors_);
    if (!colour) return false;
    source.kind = ImageSource::Kind::Colour;
    source.colours = {*colour};
  } else if (const auto* g = member(j, "gradient")) {
    const DataValue gv = value.at(*g);
    if (!checkObject(gv, {"from", "to", "direction"}, "a gradient", errors_)) return false;
    const auto* from = member(*g, "from");
    const auto* to = member(*g, "to");
    if (!from || !to) {
      errors_.add(gv, "a gradient needs \"from\" and \"to\" colours");
      return false;
    }
    auto a = readColour(gv.at(*from), errors_);
    auto b = readColour(gv.at(*to), errors_);
    auto down = direction(gv);
    // Both colours and the direction are read before this test, so one pass can report all three.
    if (!a || !b || !down) return false;
    source.kind = ImageSource::Kind::Gradient;
    source.colours = {*a, *b};
    source.down = *down;
  } else if (const auto* st = member(j, "stripes")) {
    const DataValue sv = value.at(*st);
    if (!checkObject(sv, {"colors", "width", "direction"}, "stripes", errors_)) return false;
    // From 2 to 256 colours, kept in the order of the data.
    auto colours = colourList(sv, "colors", 2, 256, "stripes need \"colors\": two colours or more");
    if (!colours) return false;
    source.kind = ImageSource::Kind::Stripes;
    source.colours = std::move(*colours);
    if (!pixels(sv, "width", source.stripeWidth)) return false;
    auto down = direction(sv);
    if (!down) return false;
    source.down = *down;
  } else if (const auto* n = member(j, "noise")) {
    const DataValue nv = value.at(*n);
    if (!checkObject(nv, {"colors", "scale", "seed"}, "noise", errors_)) return false;
    auto colours = colourList(nv, "colors", 2, 2, "noise needs \"colors\": two colours");
    if (!colours) return false;
    source.kind = ImageSource::Kind::Noise;
    source.colours = std::move(*colours);
    if (const auto* sc = member(*n, "scale")) {
      auto scale = readNumber(nv.at(*sc), errors_);
      if (!scale) return false;
      if (*scale < 1.0 || *scale > ImageSource::kMaxSide) {
        reportExpected(errors_, nv.at(*sc), "a scale in pixels from 1 to 4096");
        return false;
      }
      source.noiseScale = static_cast<float>(*scale);
    }
    if (const auto* sd = member(*n, "seed")) {
      auto seed = readInteger(nv.at(*sd), errors_);
      if (!seed) return false;
      // Stored unsigned: without this test, -1 would become 4294967295.
      if (*seed < 0) {
        reportExpected(errors_, nv.at(*sd), "a seed of 0 or more");
        return false;
      }
      source.seed = static_cast<std::uint32_t>(*seed);
    }
  } else if (const auto* br = member(j, "bricks")) {
    const DataValue bv = value.at(*br);
    if (!checkObject(bv, {"brick", "mortar", "width", "height", "mortarWidth"}, "bricks", errors_))
      return false;
    glm::vec4 brick(0.6f, 0.25f, 0.18f, 1.0f), mortar(0.8f, 0.78f, 0.72f, 1.0f);
    // Each colour given replaces its default through the pointer; one left out keeps the value set
    // above.
    for (auto [key, into] : {std::pair{"brick", &brick}, std::pair{"mortar", &mortar}})
      if (const auto* given = member(*br, key)) {
        auto colour = readColour(bv.at(*given), errors_);
        if (!colour) return false;
        *into = *colour;
      }
    source.kind = ImageSource::Kind::Bricks;
    // Told apart by position alone: brick first, then mortar, whatever order the data has them in.
    source.colours = {brick, mortar};
    if (!pixels(bv, "width", source.brickSize.x) || !pixels(bv, "height", source.brickSize.y) ||
        !pixels(bv, "mortarWidth", source.mortarWidth))
      return false;
  } else if (const auto* d = member(j, "disc")) {
    const DataValue dv = value.at(*d);
    if (!checkObject(dv, {"color"}, "a disc", errors_)) return false;
    const auto* discColour = member(*d, "color");
    if (!discColour) {
      errors_.add(dv, "a disc needs a \"color\"");
      return false;
    }
    auto colour = readColour(dv.at(*discColour), errors_);
    if (!colour) return false;
    source.kind = ImageSource::Kind::Disc;
    source.colours = {*colour};
  } else if (const auto* dt = member(j, "dots")) {
    const DataValue dv = value.at(*dt);
    if (!checkObject(dv, {"rows", "on", "off"}, "dots", errors_)) return false;
    const auto* rows = member(*dt, "rows");
    // Checked as a whole before anything is stored. Rows may differ in length, as nothing here
    // compares them.
    const bool valid = rows && rows->is_array() && !rows->empty() &&
                       rows->size() <= ImageSource::kMaxDotRows &&
                       std::all_of(rows->begin(), rows->end(), [](const nlohmann::json& r) {
                         return r.is_string() && !r.get<std::string>().empty() &&
                                r.get<std::string>().size() <= ImageSource::kMaxDotColumns;
                       });
    if (!valid) {
      // The limits in this text are typed in, so a change to kMaxDotRows or kMaxDotColumns must be
      // made here as well.
      reportExpected(errors_, rows ? dv.at(*rows) : dv,
                     "\"rows\": 1 to 64 texts of 1 to 512 characters, '#' a lit dot");
      return false;
    }
    glm::vec4 on(1.0f, 0.7f, 0.1f, 1.0f), off(0.12f, 0.09f, 0.05f, 1.0f);
    for (auto [key, into] : {std::pair{"on", &on}, std::pair{"off", &off}})
      if (const auto* given = member(*dt, key)) {
        auto colour = readColour(dv.at(*given), errors_);
        if (!colour) return false;
        *into = *colour;
      }
    source.kind = ImageSource::Kind::Dots;
    // Lit colour first, unlit second, as with the bricks.
    source.colours = {on, off};
    // The loop below appends, so the list is emptied first to hold just this description's rows.
    source.dotRows.clear();
    for (const auto& r : *rows)
      source.dotRows.push_back(r.get<std::string>());
  } else if (const auto* l = member(j, "layers")) {
    const DataValue lv = value.at(*l);
    // Layers are described with layersAllowed false, which ends the recursion after one level.
    if (!layersAllowed) {
      errors_.add(lv, "a layer cannot have layers of its own");
      return false;
    }
    if (!l->is_array() || l->empty() || l->size() > ImageSource::kMaxLayers) {
      reportExpected(errors_, lv, "a list of 1 to 32 layers");
      return false;
    }
    source.kind = ImageSource::Kind::Layers;
    // A bad layer is skipped and the loop goes on, so that errors in later layers show up too; the
    // false returned at the end still rejects the whole picture.
    bool ok = true;
    for (const auto& entry : *l) {
      const DataValue ev = lv.at(entry);
      if (!checkObject(ev,
                       {"color", "gradient", "stripes", "file", "noise", "bricks", "disc", "dots",
                        "svg", "polygon", "star", "crescent", "rect"},
                       "a layer", errors_)) {
        ok = false;
        continue;
      }
      ImageLayer layer;
      // A layer has no "size" key of its own and takes the outer picture's, which image() has read
      // by now.
      layer.picture.size = source.size;
      if (const auto* r = member(entry, "rect")) {
        const DataValue rv = ev.at(*r);
        // Fractions, not pixels: [0.5, 0, 0.5, 1] is the right half. The range of -1 to 2 lets a
        // layer hang over the edges, as with an x of -0.25. Without "rect" the layer keeps its
        // default place.
        const bool valid =
            r->is_array() && r->size() == 4 &&
            std::all_of(r->begin(), r->end(), [](const nlohmann::json& x) {
              return x.is_number() && x.get<double>() >= -1.0 && x.get<double>() <= 2.0;
            });
        if (!valid) {
          reportExpected(errors_, rv,
                         "a rectangle [x, y, width, height] in fractions of the picture");
          ok = false;
          continue;
        }
        layer.rect = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(),
                      (*r)[3].get<float>()};
      }
      if (!describe(ev, layer.picture, false)) {
        ok = false;
        continue;
      }
      // Added in the order of the data, and only once fully described.
      source.layers.push_back(std::move(layer));
    }
    return ok;
  } else if (const auto* sv = member(j, "svg")) {
    // SVG text, drawn by the engine's own painter at the picture's size.
    const std::string* text = sv->is_string() ? &sv->get_ref<const std::string&>() : nullptr;
    // A value that is not text passes this test and is left to file(), which reads it as text. The
    // ending is case-sensitive, so "sign.SVG" is refused.
    if (text && !text->ends_with(".svg")) {
      reportExpected(errors_, value.at(*sv), "an SVG file (NAME.svg) inside the assets folder");
      return false;
    }
    auto path = file(value.at(*sv));
    if (!path) return false;
    source.kind = ImageSource::Kind::Svg;
    source.file = *path;
  } else if (const char* shape = shapeKey(j)) {
    if (!readShape(value, shape, source, errors_)) return false;
  } else {
    // at() throws on a missing key; the count of exactly one description, with the other keys
    // handled above, leaves "file" here.
    auto path = file(value.at(j.at("file")));
    if (!path) return false;
    source.kind = ImageSource::Kind::File;
    source.file = *path;
  }
  return true;
}

std::optional<SoundSource> AssetLoader::sound(const DataValue& value) {
  if (!checkObject(value, {"tone", "file"}, "a sound", errors_)) return std::nullopt;
  const nlohmann::json& j = value.json();
  // Equal means both are present or neither is, and each case is an error.
  if (j.contains("tone") == j.contains("file")) {
    errors_.add(value, "a sound needs exactly one of \"tone\" or \"file\"");
    return std::nullopt;
  }
  SoundSource source;
  if (const auto* f = member(j, "file")) {
    auto path = file(value.at(*f));
    if (!path) return std::nullopt;
    source.kind = SoundSource::Kind::File;
    source.file = *path;
    // The tone's pitch, length and volume are not read for a file.
    return source;
  }
  const DataValue tone = value.at(j.at("tone"));
  if (!checkObject(tone, {"voice", "hz", "seconds", "volume"}, "a tone", errors_))
    return std::nullopt;
  // Errors are gathered from here on, so a wrong voice and a wrong pitch are reported together.
  bool ok = true;
  if (const auto* v = member(tone.json(), "voice")) {
    const auto voice = v->is_string() ? voiceNamed(v->get_ref<const std::string&>()) : std::nullopt;
    if (!voice) {
      std::string names;
      // Two voices named x and y would read: one of "x", "y".
      for (auto name : kVoiceNames)
        names.append(names.empty() ? "one of \"" : ", \"").append(name).append("\"");
      reportExpected(errors_, tone.at(*v), names);
      ok = false;
    } else {
      source.voice = *voice;
    }
  }
  // What the tone leaves out is the voice's own.
  const VoiceDefaults defaults = voiceDefaults(source.voice);
  // Set after the voice is known and before the numbers are read, so given values win: a tone with
  // just "seconds": 0.3 keeps its voice's pitch. Volume has no voice default and keeps the one in
  // SoundSource.
  source.hz = defaults.hz;
  source.seconds = defaults.seconds;
  // `into` refers straight to a field of `source`, so the loop writes there without naming the
  // field again.
  struct Part {
    const char* key;
    float& into;
    double low, high;
    const char* expected;
  };
  for (const Part& p : {Part{"hz", source.hz, 1.0, 40000.0, "a pitch in hz, 1 to 40000"},
                        Part{"seconds", source.seconds, 0.001, 600.0, "seconds, 0.001 to 600"},
                        Part{"volume", source.volume, 0.0, 1.0, "a volume, 0 to 1"}}) {
    const auto* v = member(tone.json(), p.key);
    if (!v) continue;
    // The type is tested first because asking a text for a double throws. Both ends of the range
    // are allowed.
    if (!v->is_number() || v->get<double>() < p.low || v->get<double>() > p.high) {
      reportExpected(errors_, tone.at(*v), p.expected);
      ok = false;
      continue;
    }
    p.into = v->get<float>();
  }
  if (!ok) return std::nullopt;
  return source;
}

// Judges the path by its text first and touches the disk only if that passes. The result is the
// path joined to the assets folder.
std::optional<std::filesystem::path> AssetLoader::file(const DataValue& value) {
  const std::string* text = readText(value, errors_);
  if (!text) return std::nullopt;
  const std::filesystem::path relative(*text);
  bool climbs = false;
  // Compares whole parts, so "a..b.png" is accepted while "a/../b.png" is not.
  for (const auto& part : relative)
    climbs = climbs || part == "..";
  // Joining an absolute path, or on Windows one with another drive's name, would replace the
  // assets folder instead of extending it. A backslash separates folders on Windows alone, so
  // refusing it keeps a path's meaning the same everywhere.
  if (text->empty() || relative.is_absolute() || relative.has_root_name() || climbs ||
      text->find('\\') != std::string::npos) {
    reportExpected(errors_, value,
                   "a file path inside the assets folder, with \"/\" between "
                   "folders and no \"..\"");
    return std::nullopt;
  }
  std::filesystem::path full = assetsDir_ / relative;
  std::error_code ignored;
  // With an error code this does not throw: a file that cannot be examined counts as missing, and
  // so does a folder.
  if (!std::filesystem::is_regular_file(full, ignored)) {
    errors_.add(value, cat("no file \"", *text, "\" in the assets folder"));
    return std::nullopt;
  }
  return full;
}

} // namespace engine
