#include "engine/scenes/AssetLoader.h"

#include "engine/scenes/DataReading.h"

#include <cstdint>

namespace engine {

void AssetLoader::load(const DataValue& section, AssetSet& into, const AssetSet* shared) {
  if (!checkObject(section, {"sprites", "textures", "materials", "sounds"}, "an assets section",
                   errors_))
    return;
  const AssetScope scope{&into, shared};
  // Textures come before the materials that name them.
  for (AssetKind kind :
       {AssetKind::Sprite, AssetKind::Texture, AssetKind::Material, AssetKind::Sound}) {
    const nlohmann::json* named = member(section.json(), assetSectionKey(kind));
    if (!named) continue;
    const DataValue namedValue = section.at(*named);
    if (!named->is_object()) {
      reportExpected(errors_, namedValue, cat("an object of ", assetKindName(kind), " names"));
      continue;
    }
    for (auto it = named->begin(); it != named->end(); ++it) {
      const DataValue value = section.at(*it);
      if (shared && shared->find(kind, it.key())) {
        errors_.add(value, cat(assetKindName(kind), " \"", it.key(),
                               "\" is already defined in assets.json"));
        continue;
      }
      if (auto asset = make(kind, it.key(), value, scope)) into.add(kind, std::move(asset));
    }
  }
}

std::unique_ptr<Asset> AssetLoader::make(AssetKind kind, const std::string& name,
                                         const DataValue& value, const AssetScope& scope) {
  switch (kind) {
  case AssetKind::Sprite:
    if (auto source = image(value)) return std::make_unique<SpriteAsset>(name, *source);
    return nullptr;
  case AssetKind::Texture:
    if (auto source = image(value)) return std::make_unique<TextureAsset>(name, *source);
    return nullptr;
  case AssetKind::Sound:
    if (auto source = sound(value)) return std::make_unique<SoundAsset>(name, *source);
    return nullptr;
  case AssetKind::Material:
    break;
  }
  if (!checkObject(value, {"color", "texture"}, "a material", errors_)) return nullptr;
  glm::vec4 colour(1.0f);
  if (const auto* c = member(value.json(), "color")) {
    auto read = readColour(value.at(*c), errors_);
    if (!read) return nullptr;
    colour = *read;
  }
  auto material = std::make_unique<MaterialAsset>(name, colour);
  if (const auto* t = member(value.json(), "texture")) {
    const std::string* textureName = readText(value.at(*t), errors_);
    if (!textureName) return nullptr;
    auto* texture = dynamic_cast<Texture*>(scope.find(AssetKind::Texture, *textureName));
    if (!texture) {
      errors_.add(value.at(*t), cat("unknown texture \"", *textureName, "\""));
      return nullptr;
    }
    material->setMainTexture(*texture);
  }
  return material;
}

std::optional<bool> AssetLoader::direction(const DataValue& holder) {
  const auto* d = member(holder.json(), "direction");
  if (!d) return true;
  if (d->is_string() && (*d == "down" || *d == "across")) return *d == "down";
  reportExpected(errors_, holder.at(*d), "\"down\" or \"across\"");
  return std::nullopt;
}

std::optional<ImageSource> AssetLoader::image(const DataValue& value) {
  if (!checkObject(value, {"color", "gradient", "stripes", "file", "size"}, "a picture", errors_))
    return std::nullopt;
  const nlohmann::json& j = value.json();
  const int described = static_cast<int>(j.contains("color")) + j.contains("gradient") +
                        j.contains("stripes") + j.contains("file");
  if (described != 1) {
    errors_.add(value, "a picture needs exactly one of \"color\", \"gradient\", \"stripes\" or "
                       "\"file\"");
    return std::nullopt;
  }
  ImageSource source;
  bool ok = true;
  if (const auto* s = member(j, "size")) {
    // Pictures are painted in memory at load: a bound keeps that to 64 MB.
    const auto side = [](const nlohmann::json& n) {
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
  if (const auto* c = member(j, "color")) {
    auto colour = readColour(value.at(*c), errors_);
    if (!colour) return std::nullopt;
    source.colours = {*colour};
  } else if (const auto* g = member(j, "gradient")) {
    const DataValue gv = value.at(*g);
    if (!checkObject(gv, {"from", "to", "direction"}, "a gradient", errors_)) return std::nullopt;
    const auto* from = member(*g, "from");
    const auto* to = member(*g, "to");
    if (!from || !to) {
      errors_.add(gv, "a gradient needs \"from\" and \"to\" colours");
      return std::nullopt;
    }
    auto a = readColour(gv.at(*from), errors_);
    auto b = readColour(gv.at(*to), errors_);
    auto down = direction(gv);
    if (!a || !b || !down) return std::nullopt;
    source.kind = ImageSource::Kind::Gradient;
    source.colours = {*a, *b};
    source.down = *down;
  } else if (const auto* st = member(j, "stripes")) {
    const DataValue sv = value.at(*st);
    if (!checkObject(sv, {"colors", "width", "direction"}, "stripes", errors_)) return std::nullopt;
    const auto* colours = member(*st, "colors");
    if (!colours || !colours->is_array() || colours->size() < 2) {
      errors_.add(colours ? sv.at(*colours) : sv, "stripes need \"colors\": two colours or more");
      return std::nullopt;
    }
    source.kind = ImageSource::Kind::Stripes;
    source.colours.clear();
    for (const auto& stripe : *colours) {
      auto colour = readColour(sv.at(stripe), errors_);
      if (!colour) return std::nullopt;
      source.colours.push_back(*colour);
    }
    if (const auto* w = member(*st, "width")) {
      auto width = readInteger(sv.at(*w), errors_);
      if (!width) return std::nullopt;
      if (*width <= 0) {
        reportExpected(errors_, sv.at(*w), "a width in pixels above 0");
        return std::nullopt;
      }
      source.stripeWidth = *width;
    }
    auto down = direction(sv);
    if (!down) return std::nullopt;
    source.down = *down;
  } else {
    auto path = file(value.at(j.at("file")));
    if (!path) return std::nullopt;
    source.kind = ImageSource::Kind::File;
    source.file = *path;
  }
  if (!ok) return std::nullopt;
  return source;
}

std::optional<SoundSource> AssetLoader::sound(const DataValue& value) {
  if (!checkObject(value, {"tone", "file"}, "a sound", errors_)) return std::nullopt;
  const nlohmann::json& j = value.json();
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
    return source;
  }
  const DataValue tone = value.at(j.at("tone"));
  if (!checkObject(tone, {"hz", "seconds", "volume"}, "a tone", errors_)) return std::nullopt;
  struct Part {
    const char* key;
    float& into;
    double low, high;
    const char* expected;
  };
  bool ok = true;
  for (const Part& p : {Part{"hz", source.hz, 1.0, 40000.0, "a pitch in hz, 1 to 40000"},
                        Part{"seconds", source.seconds, 0.001, 600.0, "seconds, 0.001 to 600"},
                        Part{"volume", source.volume, 0.0, 1.0, "a volume, 0 to 1"}}) {
    const auto* v = member(tone.json(), p.key);
    if (!v) continue;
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

std::optional<std::filesystem::path> AssetLoader::file(const DataValue& value) {
  const std::string* text = readText(value, errors_);
  if (!text) return std::nullopt;
  const std::filesystem::path relative(*text);
  bool climbs = false;
  for (const auto& part : relative)
    climbs = climbs || part == "..";
  if (text->empty() || relative.is_absolute() || relative.has_root_name() || climbs ||
      text->find('\\') != std::string::npos) {
    reportExpected(errors_, value,
                   "a file path inside the assets folder, with \"/\" between "
                   "folders and no \"..\"");
    return std::nullopt;
  }
  std::filesystem::path full = assetsDir_ / relative;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(full, ignored)) {
    errors_.add(value, cat("no file \"", *text, "\" in the assets folder"));
    return std::nullopt;
  }
  return full;
}

} // namespace engine
