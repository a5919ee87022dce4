// What the content folders hold, each folder listed once and remembered
// for the life of a library: finding a file that was there when its folder
// was listed then asks the file system nothing. Whatever a listing does
// not hold is for the caller to ask about, so a file written since is
// still found.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FolderListings {
 public:
  enum class Kind { File, Folder, Other };  // Other: a link, a device, or not known without asking
  // By name, sorted: content file names are short enough to be held
  // without an allocation each, and a folder is listed in one vector.
  using Listing = std::vector<std::pair<std::string, Kind>>;

  // What `folder` holds now, its own "." and ".." included as the system
  // lists them; nullopt when it cannot be listed.
  static std::optional<Listing> Read(const std::string& folder);

  // The kind of `entry` in `folder`; nullopt when the folder has no such
  // entry or cannot be listed.
  std::optional<Kind> KindOf(const std::string& folder, std::string_view entry);

 private:
  std::map<std::string, std::optional<Listing>, std::less<>> folders_;
};

}  // namespace engine
