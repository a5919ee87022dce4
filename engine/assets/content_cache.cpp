/*
 * Keeps already parsed content on disk, one file per kind, path and exact source bytes, with the
 * folder itself as the only index. Find and Store derive the same entry name from their arguments,
 * so a caller that misses can parse and then Store under the same kind, file and source. Store
 * writes a temporary file, renames it into place and removes entries made from the file's earlier
 * bytes; the first store to succeed also sweeps the whole folder. Failures stay inside: a lookup
 * gives nullopt and a store returns quietly.
 */
#include "engine/assets/content_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/assets/folder_listings.h"

namespace engine {
namespace {

// A changed header layout needs a changed magic: Find then passes over the old entries, and Sweep
// removes them because OriginOf gives nullopt for them.
constexpr char kMagic[8] = {'R', 'R', 'C', 'A', 'C', 'H', 'E', '2'};
// 8 bytes of magic and five 8-byte numbers make 48. The numbers sit at 8 (source hash), 16 (source
// size), 24 (payload size), 32 (payload hash) and 40 (path size); the path begins at 48.
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 5 * sizeof(std::uint64_t);
// Longer than any path a file system here takes.
constexpr std::uint64_t kLongestPath = 4096;
constexpr const char* kTemporarySuffix = ".tmp";
// A writer takes milliseconds; a temporary file this old is one whose
// writer stopped before renaming it.
constexpr auto kAbandonedAfter = std::chrono::hours(1);
// No entry comes near this; a larger file is not one of ours.
constexpr std::uint64_t kLargestPayload = 64u << 20;

std::uint64_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

void PutU64(std::string& out, std::uint64_t value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

// Precondition: eight bytes can be read from `at`. They are in the machine's own byte order, as
// PutU64 copied them.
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
      static_cast<std::uint64_t>(status.st_size) <= kHeaderBytes + kLongestPath + kLargestPayload) {
    bytes.emplace(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (bytes && done < bytes->size()) {
      const ssize_t got = ::read(descriptor, bytes->data() + done, bytes->size() - done);
      if (got < 0 && errno == EINTR) continue;
      // A read of 0 bytes here means the file shrank after fstat; dropping the partial bytes also
      // ends the loop.
      if (got <= 0) bytes.reset();
      else done += static_cast<std::size_t>(got);
    }
  }
  ::close(descriptor);
  return bytes;
}

// The path `file` stands for wherever the process runs from.
std::string AbsoluteFile(std::string_view file) {
  if (file.starts_with('/')) return std::string(file);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(file), error);
  // On an error the path stays as given; Find and Store both come through here, so they still
  // agree on the name.
  return error ? std::string(file) : absolute.string();
}

// The names in a folder, its own entries "." and ".." left out.
std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  // A folder without a listing counts as empty, so the callers remove nothing.
  for (auto& [name, kind] : FolderListings::Read(folder).value_or(FolderListings::Listing{})) {
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  return names;
}

bool IsHex(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// "<kind>-<16 hex digits>-<16 hex digits>-<decimal digits>".
bool IsEntryName(std::string_view name) {
  const std::size_t size = name.rfind('-');
  // Positions are counted back from the last dash, since the kind's length varies: with "json1"
  // the dashes are at 5, 22 and 39, and 39 - 17 = 22, 39 - 34 = 5. The test for size < 34 keeps
  // these subtractions from wrapping, and size > 34 below demands a kind that is not empty.
  if (size == std::string_view::npos || size < 34 || name[size - 17] != '-' || name[size - 34] != '-') return false;
  const std::string_view digits = name.substr(size + 1);
  return size > 34 && IsHex(name.substr(size - 16, 16)) && IsHex(name.substr(size - 33, 16)) && !digits.empty() &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The path of the file an entry was made from, read from its head alone;
// nullopt when the entry is not one of this layout.
std::optional<std::string> OriginOf(const std::string& entry) {
  const int descriptor = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string head(kHeaderBytes + kLongestPath, '\0');
  const ssize_t got = ::pread(descriptor, head.data(), head.size(), 0);
  ::close(descriptor);
  // The signed comparison also catches a failed pread, which gives -1.
  if (got < static_cast<ssize_t>(kHeaderBytes) || std::memcmp(head.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  const std::uint64_t originSize = GetU64(head, sizeof kMagic + 32);
  // At least 48 bytes were read, so the subtraction cannot wrap; a path size beyond the bytes read
  // means a cut or damaged entry.
  if (originSize == 0 || originSize > static_cast<std::uint64_t>(got) - kHeaderBytes) return std::nullopt;
  return head.substr(kHeaderBytes, originSize);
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
  // close comes first so that the descriptor is released even after a short write, and its result
  // counts because some file systems report a write error only there.
  return ::close(descriptor) == 0 && done == bytes.size();
}

}  // namespace

ContentCache::ContentCache(std::string folder) : folder_(std::move(folder)) {}

std::string ContentCache::EntryName(std::string_view kind, std::uint64_t fileHash, std::uint64_t sourceHash,
                                    std::size_t sourceSize) const {
  // The longest key takes 55 characters (three dashes, 32 hex digits, 20 decimal digits) and a
  // terminator.
  char key[64];
  std::snprintf(key, sizeof key, "-%016llx-%016llx-%llu", static_cast<unsigned long long>(fileHash),
                static_cast<unsigned long long>(sourceHash), static_cast<unsigned long long>(sourceSize));
  return std::string(kind) + key;
}

std::string ContentCache::EntryPath(std::string_view kind, std::string_view file, std::string_view source) const {
  return folder_ + "/" + EntryName(kind, HashOf(AbsoluteFile(file)), HashOf(source), source.size());
}

std::optional<std::string> ContentCache::Find(std::string_view kind, std::string_view file,
                                              std::string_view source) const {
  const std::string origin = AbsoluteFile(file);
  const std::uint64_t sourceHash = HashOf(source);
  std::optional<std::string> entry =
      ReadWhole(folder_ + "/" + EntryName(kind, HashOf(origin), sourceHash, source.size()));
  if (!entry || entry->size() < kHeaderBytes || std::memcmp(entry->data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  const std::size_t at = sizeof kMagic;
  const std::uint64_t payloadSize = GetU64(*entry, at + 16);
  const std::uint64_t originSize = GetU64(*entry, at + 32);
  // The order matters: payloadSize is bounded before it is added, so a damaged size cannot wrap
  // the sum, and the sizes are settled before the path and payload are cut out. A 20-byte path and
  // a 100-byte payload need an entry of 168 bytes. Comparing the stored path tells apart two files
  // whose path hashes collide.
  const bool whole = GetU64(*entry, at) == sourceHash && GetU64(*entry, at + 8) == source.size() &&
                     originSize == origin.size() && payloadSize <= entry->size() - kHeaderBytes &&
                     payloadSize + originSize == entry->size() - kHeaderBytes &&
                     std::string_view(*entry).substr(kHeaderBytes, originSize) == origin &&
                     GetU64(*entry, at + 24) == HashOf(std::string_view(*entry).substr(kHeaderBytes + originSize));
  if (!whole) return std::nullopt;
  entry->erase(0, kHeaderBytes + originSize);
  return entry;
}

void ContentCache::Store(std::string_view kind, std::string_view file, std::string_view source,
                         std::string_view payload) const {
  const std::string origin = AbsoluteFile(file);
  // These limits match the readers': ReadWhole refuses a larger file, and OriginOf reads no more
  // than kLongestPath bytes of path.
  if (payload.size() > kLargestPayload || origin.size() > kLongestPath) return;
  const std::uint64_t fileHash = HashOf(origin);
  const std::uint64_t sourceHash = HashOf(source);
  std::string entry(kMagic, sizeof kMagic);
  PutU64(entry, sourceHash);
  PutU64(entry, source.size());
  PutU64(entry, payload.size());
  PutU64(entry, HashOf(payload));
  PutU64(entry, origin.size());
  entry.append(origin);
  entry.append(payload);

  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // A name no other writer uses, in the entry's own folder so that the
  // rename cannot cross file systems.
  static std::atomic<unsigned> written{0};
  const std::string name = EntryName(kind, fileHash, sourceHash, source.size());
  const std::string path = folder_ + "/" + name;
  const std::string temporary =
      path + "." + std::to_string(::getpid()) + "-" + std::to_string(written.fetch_add(1)) + kTemporarySuffix;
  // The rename replaces an existing entry in one step, so a reader opens either the old file or
  // the complete new one.
  if (!WriteWhole(temporary, entry) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return;
  }
  RemoveEarlierEntries(kind, fileHash, name);
  // exchange gives the earlier value, so just one thread sweeps for this object, and only after a
  // store that succeeded.
  if (!swept_.exchange(true)) Sweep();
}

// Matches on kind and path hash, so a file's entry of another kind stays.
void ContentCache::RemoveEarlierEntries(std::string_view kind, std::uint64_t fileHash, const std::string& kept) const {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "-%016llx-", static_cast<unsigned long long>(fileHash));
  const std::string earlier = std::string(kind) + prefix;
  for (const std::string& name : ListFolder(folder_)) {
    // A temporary file (with a dot) is its writer's own.
    if (name != kept && name.starts_with(earlier) && name.find('.') == std::string::npos) {
      ::unlink((folder_ + "/" + name).c_str());
    }
  }
}

void ContentCache::Sweep() const {
  const auto now = std::chrono::system_clock::now();
  for (const std::string& name : ListFolder(folder_)) {
    const std::string path = folder_ + "/" + name;
    struct stat status {};
    // lstat does not follow links, so a link or folder found here is left alone.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    bool stale = false;
    // Tested before IsEntryName, which rejects temporary names too and would let a file still
    // being written be removed.
    if (name.ends_with(kTemporarySuffix)) {
      stale = now - std::chrono::system_clock::from_time_t(status.st_mtime) > kAbandonedAfter;
    } else if (!IsEntryName(name)) {
      stale = true;  // an entry of an older layout
    } else {
      const std::optional<std::string> origin = OriginOf(path);
      struct stat source {};
      // Only these two errors show that the source is gone; after any other, such as a denied
      // permission, the entry is kept.
      stale = !origin || (::stat(origin->c_str(), &source) != 0 && (errno == ENOENT || errno == ENOTDIR));
    }
    if (stale) ::unlink(path.c_str());
  }
}

}  // namespace engine
