// Writing a whole file so that a crash, a kill or a power cut leaves either
// the old contents or the new ones, never a mix of both.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes `contents` to `<path>.tmp` in the same folder, flushes it to disk
// (fflush, fsync), renames it over `path` and syncs the folder, so the rename
// itself is durable. Missing parent folders are created. When `path` is a
// symbolic link, the file it leads to is the one replaced, in its own
// folder, and the link stays. On failure returns
// false and sets `error` to what went wrong; the file at `path` is untouched.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

// Called with the path after every successful atomic write: where files need
// one more step to outlast the program (the browser keeps them in
// IndexedDB), the platform takes it here. An empty function stops the calls.
void SetAtomicWriteListener(std::function<void(const std::string& path)> listener);

}  // namespace engine
