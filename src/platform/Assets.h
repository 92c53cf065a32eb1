#pragma once
// Assets that scene data names: sprites, textures, materials and sound clips. The engine
// makes them from files or from procedural descriptions (a colour, a gradient, stripes, a
// tone); game code only passes them around and compares them.

#include "platform/Ref.h"

#include <string>

class Asset {
public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;
  const std::string& name() const noexcept { return name_; }

private:
  std::string name_;
};

class Sprite : public Asset {
public:
  using Asset::Asset;
};

class Texture : public Asset {
public:
  using Asset::Asset;
};

class SoundClip : public Asset {
public:
  using Asset::Asset;
};

// A material shared by every mesh that uses it; replacing its main texture repaints them all.
class Material : public Asset {
public:
  using Asset::Asset;
  Texture* mainTexture() const noexcept { return mainTexture_; }
  void setMainTexture(Texture& texture) noexcept { mainTexture_ = &texture; }
  void setMainTexture(const Ref<Texture>& texture) { mainTexture_ = &*texture; }

private:
  Texture* mainTexture_ = nullptr;
};
