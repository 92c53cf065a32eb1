/*
 * Loads a WAV file with SDL and passes it through an SDL audio stream that converts it to mono
 * float samples at the rate asked for.
 */
#include "engine/scenes/WavFile.h"

#include <SDL.h>

#include <memory>

namespace engine {

std::optional<Pcm> readWav(const std::filesystem::path& file, int rate, std::string& error) {
  SDL_AudioSpec source{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &source, &data, &length)) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Owns the buffer from here on, so each return below frees it.
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
  std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
      SDL_NewAudioStream(source.format, source.channels, source.freq, AUDIO_F32SYS, 1, rate),
      &SDL_FreeAudioStream);
  // The flush releases samples the converter still holds back; without it the end of the sound
  // could be missing.
  if (!stream || SDL_AudioStreamPut(stream.get(), data, static_cast<int>(length)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  Pcm pcm;
  pcm.rate = rate;
  // The stream counts in bytes, the vector in floats.
  pcm.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                     sizeof(float));
  const int got = SDL_AudioStreamGet(stream.get(), pcm.samples.data(),
                                     static_cast<int>(pcm.samples.size() * sizeof(float)));
  if (got < 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Trims the buffer to what was really delivered.
  pcm.samples.resize(static_cast<std::size_t>(got) / sizeof(float));
  return pcm;
}

} // namespace engine
