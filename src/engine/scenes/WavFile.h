#pragma once
// Sound files of the assets folder (WAV), read into one channel at a chosen rate.

#include "engine/scenes/Pcm.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// nullopt, with the reason in error, when the file cannot be read as a WAV sound.
std::optional<Pcm> readWav(const std::filesystem::path& file, int rate, std::string& error);

} // namespace engine
