// Reads RIFF/WAVE files of 16-bit PCM, mono or stereo, at any sample rate.
// Chunks other than "fmt " and "data" (LIST, fact, cue, ...) are skipped.
// Written by hand because the engine's audio layer does not link SDL2: a WAV
// of this kind is a header and three chunk types, and the reader gives
// errors that name what is wrong in the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Reads a clip named `name` from the bytes of a WAV file. Throws
// ContentError starting with `file` and saying what is wrong.
AudioClip ReadWav(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& file);

// What LoadWavFile keeps of a file: its samples, or only its format and
// length, for a run that plays no sound (then only the file's chunk headers
// are read; the checks, and the errors, are the same).
enum class WavSamples { Read, LengthOnly };

// Reads the WAV file at `path`, named by its base name ("Sounds/hit.wav"
// gives "hit"). Throws ContentError for a missing or broken file.
AudioClip LoadWavFile(const std::string& path, WavSamples samples = WavSamples::Read);

}  // namespace engine
