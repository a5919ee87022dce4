// A folder of content already read into a compact form, so that a later run
// skips parsing its source again. The content file stays the source: an
// entry is found by the file's path and its exact bytes, so a changed file
// never meets an entry of its old self, and an entry that is cut short or
// damaged is passed over and written anew. Writers never meet half-written
// entries: each writes a file of its own and renames it into place, and any
// two writers of one entry write the same bytes.
//
// The folder is kept to what can still be used. Storing an entry for a
// file removes the entries of that file's earlier bytes; and the first
// entry a run stores sweeps the folder once: entries whose file is gone,
// files of an older layout and temporary files left for an hour by a
// writer that stopped are removed. Removing never harms a reader: an entry
// already open stays readable, and one found missing is parsed again.
//
// Entry: "<kind>-<path hash>-<source hash>-<source size>" holding an 8-byte
// magic, the source's hash and size, the payload's size and hash, the
// path's size, then the path and the payload.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentCache {
 public:
  // `folder` is made when the first entry is written.
  explicit ContentCache(std::string folder);

  const std::string& Folder() const { return folder_; }

  // `file` is the path the source bytes were read from.

  // The payload stored as `kind` for exactly these source bytes of `file`;
  // nullopt when there is none or it is not whole.
  std::optional<std::string> Find(std::string_view kind, std::string_view file, std::string_view source) const;
  // Stores `payload` as `kind` for these source bytes of `file`, and prunes
  // (see above). A folder that cannot be written only means the next run
  // parses the source again.
  void Store(std::string_view kind, std::string_view file, std::string_view source, std::string_view payload) const;

  // The file an entry is kept in.
  std::string EntryPath(std::string_view kind, std::string_view file, std::string_view source) const;

 private:
  std::string EntryName(std::string_view kind, std::uint64_t fileHash, std::uint64_t sourceHash,
                        std::size_t sourceSize) const;
  void RemoveEarlierEntries(std::string_view kind, std::uint64_t fileHash, const std::string& kept) const;
  void Sweep() const;

  std::string folder_;
  mutable std::atomic<bool> swept_{false};
};

}  // namespace engine
