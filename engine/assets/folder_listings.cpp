#include "engine/assets/folder_listings.h"

#include <dirent.h>

namespace engine {
namespace {

FolderListings::Kind KindOfType(unsigned char type) {
  if (type == DT_REG) return FolderListings::Kind::File;
  if (type == DT_DIR) return FolderListings::Kind::Folder;
  return FolderListings::Kind::Other;
}

}  // namespace

std::optional<FolderListings::Kind> FolderListings::KindOf(const std::string& folder, std::string_view entry) {
  auto found = folders_.find(folder);
  if (found == folders_.end()) {
    std::optional<Listing> listing;
    if (DIR* directory = ::opendir(folder.c_str())) {
      listing.emplace();
      while (const dirent* item = ::readdir(directory)) listing->emplace(item->d_name, KindOfType(item->d_type));
      ::closedir(directory);
    }
    found = folders_.emplace(folder, std::move(listing)).first;
  }
  if (!found->second) return std::nullopt;
  const auto kind = found->second->find(std::string(entry));
  if (kind == found->second->end()) return std::nullopt;
  return kind->second;
}

}  // namespace engine
