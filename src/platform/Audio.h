#pragma once
// Audio settings shared by every scene; sounds themselves are Sound components.

class Audio {
public:
  virtual ~Audio() = default;
  // 1 at app start; lives across scene loads.
  virtual float masterVolume() const = 0;
  virtual void setMasterVolume(float volume) = 0;
};
