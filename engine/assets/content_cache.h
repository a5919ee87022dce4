// A folder of content already read into a compact form, so that a later run
// skips parsing its source again. The content file stays the source: an
// entry is found by the exact bytes of the file it was made from, so a
// changed file never meets an entry of its old self, and an entry that is
// cut short or damaged is passed over and written anew. Writers never meet
// half-written entries: each writes a file of its own and renames it into
// place, and any two writers of one entry write the same bytes.
//
// Entry: "<kind>-<source hash>-<source size>" holding an 8-byte magic, the
// source's hash and size, the payload's size and hash, then the payload.
#pragma once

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

  // The payload stored as `kind` for exactly these source bytes; nullopt
  // when there is none or it is not whole.
  std::optional<std::string> Find(std::string_view kind, std::string_view source) const;
  // Stores `payload` as `kind` for these source bytes. A folder that cannot
  // be written only means the next run parses the source again.
  void Store(std::string_view kind, std::string_view source, std::string_view payload) const;

  // The file an entry is kept in.
  std::string EntryPath(std::string_view kind, std::string_view source) const;

 private:
  std::string EntryPath(std::string_view kind, std::uint64_t sourceHash, std::size_t sourceSize) const;

  std::string folder_;
};

}  // namespace engine
