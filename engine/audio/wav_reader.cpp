/*
 * Turns the bytes of a WAV file into an AudioClip, or throws a ContentError that begins with the
 * file's name. LoadWavFile either reads the whole file into memory and passes it to ReadWav or,
 * when only the length is wanted, leaves it on disk; WavBytes hides that difference from
 * WavParser. The parser walks the chunks first, noting the format and where the data lies, then
 * checks both, and copies samples last. It holds references to its byte source and file name, so
 * both must outlive it.
 */
#include "engine/audio/wav_reader.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/assets/content.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian, so the low byte comes first: 0x44 0xAC gives 0xAC44, which is
// 44100. The caller must have made sure that two bytes lie at `at`.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The high half is widened before the shift; as a plain int, a half of 0x8000 or more would be
  // shifted into the sign bit.
  return static_cast<std::uint32_t>(U16(bytes, at)) | (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

std::string Tag(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

// The bytes of a WAV file: all of them in memory, or the file itself, of
// which only the parts asked for are read.
class WavBytes {
 public:
  explicit WavBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes), size_(bytes.size()) {}
  WavBytes(std::ifstream& file, std::size_t size) : file_(&file), size_(size) {}

  std::size_t Size() const { return size_; }
  bool InMemory() const { return file_ == nullptr; }
  // `count` bytes from `at`, which the caller has checked lie in the file;
  // an empty span when the file cannot be read there.
  std::span<const std::uint8_t> At(std::size_t at, std::size_t count) {
    if (InMemory()) return bytes_.subspan(at, count);
    // The one buffer serves every read from disk, so a span from an earlier call is no longer
    // valid after the next. Callers must take what they need out of a span before they ask for
    // more.
    scratch_.resize(count);
    file_->seekg(static_cast<std::streamoff>(at));
    if (!file_->read(reinterpret_cast<char*>(scratch_.data()), static_cast<std::streamsize>(count))) return {};
    return scratch_;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::ifstream* file_ = nullptr;
  std::size_t size_;
  std::vector<std::uint8_t> scratch_;
};

// Where the samples lie, as an offset from the start of the file and a length in bytes. The walk
// only notes this, so a length-only run never reads them.
struct DataChunk {
  std::size_t at = 0;
  std::size_t size = 0;
};

class WavParser {
 public:
  WavParser(WavBytes& bytes, const std::string& file) : bytes_(bytes), file_(file) {}

  // A file read from disk for its length alone gives a clip without samples.
  AudioClip Parse(const std::string& name) {
    if (bytes_.Size() < 12) Fail("not a RIFF/WAVE file");
    const std::span<const std::uint8_t> head = Read(0, 12);
    if (Tag(head, 0) != "RIFF" || Tag(head, 8) != "WAVE") Fail("not a RIFF/WAVE file");
    ReadChunks();
    // Both chunks are looked for after the whole walk, so they may stand in either order in the
    // file.
    if (!format_) Fail("no \"fmt \" chunk");
    if (!data_) Fail("no \"data\" chunk");
    // Must come before the division below: it lets only a block align of 2 or 4 through, so the
    // remainder is never taken by zero.
    CheckFormat(*format_);
    if (data_->size % format_->blockAlign != 0) {
      Fail("the data chunk's " + std::to_string(data_->size) + " bytes are not a whole number of " +
           std::to_string(format_->blockAlign) + "-byte sample frames");
    }
    if (data_->size == 0) Fail("the data chunk holds no samples");
    const int rate = static_cast<int>(format_->sampleRate);
    // The length is in sample frames, not bytes or single samples: 88200 bytes of stereo at 4
    // bytes a frame are 22050 frames.
    if (!bytes_.InMemory()) return AudioClip(name, rate, format_->channels, data_->size / format_->blockAlign);
    const std::span<const std::uint8_t> data = Read(data_->at, data_->size);
    std::vector<std::int16_t> samples(data.size() / 2);
    if constexpr (std::endian::native == std::endian::little) {
      // The file's byte order is the machine's own here, so the samples are copied whole. Going
      // through memcpy also spares the source bytes from having to be aligned for 16-bit access.
      std::memcpy(samples.data(), data.data(), samples.size() * sizeof(std::int16_t));
    } else {
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data, 2 * i));
    }
    return AudioClip(name, rate, format_->channels, std::move(samples));
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file_ + ": " + what); }

  std::span<const std::uint8_t> Read(std::size_t at, std::size_t count) {
    const std::span<const std::uint8_t> bytes = bytes_.At(at, count);
    // An empty span from a failed disk read shows up as a wrong length. A chunk of 0 bytes passes,
    // since nothing was asked for.
    if (bytes.size() != count) throw ContentError(file_ + ": cannot be read");
    return bytes;
  }

  void ReadChunks() {
    // The first chunk follows the 12 bytes of "RIFF", a size and "WAVE". That size is not looked
    // at; the real length of the file sets the bounds. Fewer than 8 bytes left at the end cannot
    // hold a chunk header and are ignored.
    std::size_t at = 12;
    while (at + 8 <= bytes_.Size()) {
      const std::span<const std::uint8_t> header = Read(at, 8);
      // Tag and size are copied out of the header now, because reading the "fmt " body below may
      // reuse the memory behind it.
      const std::string tag = Tag(header, 0);
      const std::size_t size = U32(header, 4);
      const std::size_t body = at + 8;
      // The loop condition keeps `body` within the file, so the subtraction cannot wrap. Comparing
      // this way round also avoids adding a huge declared size to an offset.
      if (size > bytes_.Size() - body) {
        Fail("the \"" + tag + "\" chunk declares " + std::to_string(size) + " bytes but only " +
             std::to_string(bytes_.Size() - body) + " follow: the file is cut short");
      }
      // When a chunk kind occurs twice, the later one replaces the earlier.
      if (tag == "fmt ") format_ = ReadFormat(Read(body, size));
      if (tag == "data") data_ = DataChunk{body, size};
      // For example, a 5-byte chunk whose body starts at 20 is followed by one pad byte, so the
      // next header is at 26.
      at = body + size + (size & 1);  // chunks are padded to an even size
    }
  }

  Format ReadFormat(std::span<const std::uint8_t> chunk) const {
    if (chunk.size() < 16) Fail("the \"fmt \" chunk is " + std::to_string(chunk.size()) + " bytes, fewer than 16");
    Format format;
    format.tag = U16(chunk, 0);
    format.channels = U16(chunk, 2);
    format.sampleRate = U32(chunk, 4);
    format.blockAlign = U16(chunk, 12);
    format.bitsPerSample = U16(chunk, 14);
    // WAVE_FORMAT_EXTENSIBLE keeps the real format tag at the start of its
    // sub-format GUID, 24 bytes into the chunk.
    if (format.tag == kFormatExtensible && chunk.size() >= 26) format.tag = U16(chunk, 24);
    return format;
  }

  // An extensible chunk too short to hold its sub-format still carries the extensible tag here,
  // and is refused as not PCM.
  void CheckFormat(const Format& format) const {
    if (format.tag != kFormatPcm) {
      Fail("format tag " + std::to_string(format.tag) + " is not PCM; only 16-bit PCM is read");
    }
    if (format.bitsPerSample != 16) {
      Fail(std::to_string(format.bitsPerSample) + "-bit samples; only 16-bit PCM is read");
    }
    if (format.channels != 1 && format.channels != 2) {
      Fail(std::to_string(format.channels) + " channels; only mono and stereo are read");
    }
    if (format.sampleRate == 0) Fail("a sample rate of 0");
    if (format.blockAlign != format.channels * 2) {
      Fail("a block align of " + std::to_string(format.blockAlign) + " bytes where " +
           std::to_string(format.channels * 2) + " fit " + std::to_string(format.channels) + " channel(s)");
    }
  }

  WavBytes& bytes_;
  const std::string& file_;
  std::optional<Format> format_;
  std::optional<DataChunk> data_;
};

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes, so "a.b.wav" gives "a.b". A dot in first place is kept, or
  // ".wav" would leave an empty name.
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

AudioClip ReadWav(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& file) {
  WavBytes source(bytes);
  return WavParser(source, file).Parse(name);
}

AudioClip LoadWavFile(const std::string& path, WavSamples samples) {
  // Opened at its end, so that the position is the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in.is_open()) throw ContentError(path + ": cannot be opened");
  const std::streamoff size = in.tellg();
  if (size < 0) throw ContentError(path + ": cannot be read");
  if (samples == WavSamples::LengthOnly) {
    WavBytes source(in, static_cast<std::size_t>(size));
    return WavParser(source, path).Parse(BaseName(path));
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw ContentError(path + ": cannot be read");
  return ReadWav(bytes, BaseName(path), path);
}

}  // namespace engine
