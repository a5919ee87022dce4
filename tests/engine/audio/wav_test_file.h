// Builds WAV files byte by byte, so that tests can make good and broken ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// A tag is written exactly as given, so it must be four characters long, with a space where
// needed, as in "fmt ".
struct WavChunk {
  std::string tag;
  std::vector<std::uint8_t> body;
  // The size written in the chunk's header; the body's size when negative.
  long declaredSize = -1;
};

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. Higher bits are dropped.
inline void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void PutU32(std::vector<std::uint8_t>& out, unsigned long value) {
  PutU16(out, static_cast<unsigned>(value & 0xFFFF));
  PutU16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

// Writes 16 bytes in fixed order, which tests rely on when they patch by offset or append an
// extension. Stereo 16-bit gives a block align of 4.
inline WavChunk FormatChunk(unsigned channels, unsigned long rate, unsigned bits = 16, unsigned tag = 1) {
  WavChunk chunk{"fmt ", {}};
  const unsigned blockAlign = channels * bits / 8;
  PutU16(chunk.body, tag);
  PutU16(chunk.body, channels);
  PutU32(chunk.body, rate);
  PutU32(chunk.body, rate * blockAlign);
  PutU16(chunk.body, blockAlign);
  PutU16(chunk.body, bits);
  return chunk;
}

inline WavChunk DataChunk(const std::vector<std::int16_t>& samples) {
  WavChunk chunk{"data", {}};
  // The unsigned cast keeps the bit pattern, so -1 is stored as FF FF.
  for (std::int16_t sample : samples) PutU16(chunk.body, static_cast<std::uint16_t>(sample));
  return chunk;
}

// "RIFF" size "WAVE" and the chunks, each padded to an even size.
inline std::vector<std::uint8_t> WavBytes(const std::vector<WavChunk>& chunks) {
  std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
  for (const WavChunk& chunk : chunks) {
    body.insert(body.end(), chunk.tag.begin(), chunk.tag.end());
    PutU32(body, chunk.declaredSize >= 0 ? static_cast<unsigned long>(chunk.declaredSize) : chunk.body.size());
    body.insert(body.end(), chunk.body.begin(), chunk.body.end());
    // The pad byte is not counted in the chunk's size. A chunk with a forced size gets none, so
    // its body ends exactly where the test put it.
    if (chunk.body.size() % 2 == 1 && chunk.declaredSize < 0) body.push_back(0);
  }
  std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
  // This size leaves out the 8 bytes of "RIFF" and the size itself.
  PutU32(file, body.size());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

inline std::vector<std::uint8_t> SimpleWav(unsigned channels, unsigned long rate,
                                           const std::vector<std::int16_t>& samples) {
  return WavBytes({FormatChunk(channels, rate), DataChunk(samples)});
}

}  // namespace engine::test
