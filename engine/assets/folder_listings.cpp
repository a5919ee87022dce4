/*
 * Lists a folder through the system's directory calls into a name-sorted vector, and answers
 * lookups by binary search in a map that gains a folder the first time it is asked about.
 */
#include "engine/assets/folder_listings.h"

#include <dirent.h>

#include <algorithm>

namespace engine {
namespace {

FolderListings::Kind KindOfType(unsigned char type) {
  if (type == DT_REG) return FolderListings::Kind::File;
  if (type == DT_DIR) return FolderListings::Kind::Folder;
  return FolderListings::Kind::Other;
}

}  // namespace

std::optional<FolderListings::Listing> FolderListings::Read(const std::string& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return std::nullopt;
  Listing listing;
  while (const dirent* item = ::readdir(directory)) listing.emplace_back(item->d_name, KindOfType(item->d_type));
  ::closedir(directory);
  // Pairs compare by name first, which is the order the binary search in KindOf relies on.
  std::sort(listing.begin(), listing.end());
  return listing;
}

std::optional<FolderListings::Kind> FolderListings::KindOf(const std::string& folder, std::string_view entry) {
  auto found = folders_.find(folder);
  // A failed listing is stored as nullopt too, so a folder that could not be opened is not tried
  // again by this object.
  if (found == folders_.end()) found = folders_.emplace(folder, Read(folder)).first;
  if (!found->second) return std::nullopt;
  const Listing& names = *found->second;
  const auto kind = std::lower_bound(names.begin(), names.end(), entry,
                                     [](const auto& item, std::string_view name) { return item.first < name; });
  if (kind == names.end() || kind->first != entry) return std::nullopt;
  return kind->second;
}

}  // namespace engine
