/*
 * Replaces a file by writing a complete neighbour and renaming it into place. The path is first
 * resolved through symbolic links, then the folder is created, the temporary file written and
 * synced, the rename done and the folder synced, and last the listener is told. The order carries
 * the guarantee: a rename before the data is on disk could leave an empty or partial file after a
 * power cut. The first step that fails sets the error text and ends the work.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

// A function-local static exists from its first use, so a listener can be set even while other
// globals are still being initialised.
std::function<void(const std::string&)>& AtomicWriteListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

// Reads errno, so it must be called right after the failing call, before a close or remove can
// change it.
std::string Describe(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

// Makes the rename durable: a folder's entries reach the disk only when the
// folder itself is synced.
bool SyncFolder(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    error = Describe("cannot open folder", folder);
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced) error = Describe("cannot sync folder", folder);
  ::close(fd);
  return synced;
}

bool WriteAndSync(const std::string& tempPath, std::string_view contents, std::string& error) {
  std::FILE* file = std::fopen(tempPath.c_str(), "wb");
  if (!file) {
    error = Describe("cannot create", tempPath);
    return false;
  }
  bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  if (!ok) error = Describe("cannot write", tempPath);
  // fflush hands the C library's buffer to the kernel and fsync sends the kernel's copy to the
  // disk; syncing first would miss the buffered bytes.
  if (ok && std::fflush(file) != 0) {
    error = Describe("cannot flush", tempPath);
    ok = false;
  }
  if (ok && ::fsync(::fileno(file)) != 0) {
    error = Describe("cannot sync", tempPath);
    ok = false;
  }
  // The file is closed on failure too, but an earlier error keeps its message.
  if (std::fclose(file) != 0 && ok) {
    error = Describe("cannot close", tempPath);
    ok = false;
  }
  return ok;
}

// The file a path finally names: a symbolic link is followed to its target
// (which need not exist yet), so the link stays and its target is replaced.
bool FollowLinks(const std::string& path, std::filesystem::path& target, std::string& error) {
  namespace fs = std::filesystem;
  // Also ends a loop, such as two links that point at each other.
  constexpr int kMostLinks = 40;  // as the kernel's own limit
  target = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code ec;
    // symlink_status looks at the link itself, and a path that does not exist is not a link, so a
    // new file ends the search here.
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
    const fs::path link = fs::read_symlink(target, ec);
    if (ec) {
      error = "cannot read the link '" + target.string() + "': " + ec.message();
      return false;
    }
    // A relative link counts from the folder that holds it: /a/link leading to b/c gives /a/b/c.
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  error = "too many symbolic links from '" + path + "'";
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error) {
  namespace fs = std::filesystem;
  fs::path target;
  if (!FollowLinks(path, target, error)) return false;
  // A bare file name has no parent path, and an empty one could not be created or opened.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder '" + folder.string() + "': " + ec.message();
    return false;
  }
  // Being beside the target keeps both names on one file system, which rename needs.
  const std::string tempPath = target.string() + ".tmp";
  if (!WriteAndSync(tempPath, contents, error)) {
    std::remove(tempPath.c_str());
    return false;
  }
  if (std::rename(tempPath.c_str(), target.c_str()) != 0) {
    error = Describe("cannot replace", target.string());
    std::remove(tempPath.c_str());
    return false;
  }
  if (!SyncFolder(folder.string(), error)) return false;
  // The listener gets the path as the caller gave it, not the target of a link.
  if (AtomicWriteListener()) AtomicWriteListener()(path);
  return true;
}

void SetAtomicWriteListener(std::function<void(const std::string& path)> listener) {
  AtomicWriteListener() = std::move(listener);
}

}  // namespace engine
