#include "engine/assets/content_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

namespace engine {
namespace {

constexpr char kMagic[8] = {'R', 'R', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 4 * sizeof(std::uint64_t);
// No entry comes near this; a larger file is not one of ours.
constexpr std::uint64_t kLargestPayload = 64u << 20;

std::uint64_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

void PutU64(std::string& out, std::uint64_t value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

std::uint64_t GetU64(const std::string& in, std::size_t at) {
  std::uint64_t value = 0;
  std::memcpy(&value, in.data() + at, sizeof value);
  return value;
}

// The whole file at `path`, or nullopt when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uint64_t>(status.st_size) <= kHeaderBytes + kLargestPayload) {
    bytes.emplace(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (bytes && done < bytes->size()) {
      const ssize_t got = ::read(descriptor, bytes->data() + done, bytes->size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) bytes.reset();
      else done += static_cast<std::size_t>(got);
    }
  }
  ::close(descriptor);
  return bytes;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  return ::close(descriptor) == 0 && done == bytes.size();
}

}  // namespace

ContentCache::ContentCache(std::string folder) : folder_(std::move(folder)) {}

std::string ContentCache::EntryPath(std::string_view kind, std::string_view source) const {
  return EntryPath(kind, HashOf(source), source.size());
}

std::string ContentCache::EntryPath(std::string_view kind, std::uint64_t sourceHash, std::size_t sourceSize) const {
  char key[40];
  std::snprintf(key, sizeof key, "-%016llx-%llu", static_cast<unsigned long long>(sourceHash),
                static_cast<unsigned long long>(sourceSize));
  return folder_ + "/" + std::string(kind) + key;
}

std::optional<std::string> ContentCache::Find(std::string_view kind, std::string_view source) const {
  const std::uint64_t sourceHash = HashOf(source);
  std::optional<std::string> entry = ReadWhole(EntryPath(kind, sourceHash, source.size()));
  if (!entry || entry->size() < kHeaderBytes || std::memcmp(entry->data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  const std::size_t at = sizeof kMagic;
  const std::uint64_t payloadSize = GetU64(*entry, at + 16);
  const bool whole = GetU64(*entry, at) == sourceHash && GetU64(*entry, at + 8) == source.size() &&
                     payloadSize == entry->size() - kHeaderBytes &&
                     GetU64(*entry, at + 24) == HashOf(std::string_view(*entry).substr(kHeaderBytes));
  if (!whole) return std::nullopt;
  entry->erase(0, kHeaderBytes);
  return entry;
}

void ContentCache::Store(std::string_view kind, std::string_view source, std::string_view payload) const {
  if (payload.size() > kLargestPayload) return;
  const std::uint64_t sourceHash = HashOf(source);
  std::string entry(kMagic, sizeof kMagic);
  PutU64(entry, sourceHash);
  PutU64(entry, source.size());
  PutU64(entry, payload.size());
  PutU64(entry, HashOf(payload));
  entry.append(payload);

  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // A name no other writer uses, in the entry's own folder so that the
  // rename cannot cross file systems.
  static std::atomic<unsigned> written{0};
  const std::string path = EntryPath(kind, sourceHash, source.size());
  const std::string temporary =
      path + "." + std::to_string(::getpid()) + "-" + std::to_string(written.fetch_add(1)) + ".tmp";
  if (!WriteWhole(temporary, entry) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
  }
}

}  // namespace engine
