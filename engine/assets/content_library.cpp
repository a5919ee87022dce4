#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/assets/content_json.h"
#include "engine/assets/folder_listings.h"
#include "engine/assets/template.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"

namespace engine {
namespace {

ContentLibrary* g_currentLibrary = nullptr;

constexpr const char* kTemplateExtension = ".json";
constexpr const char* kSettingsPath = "ProjectSettings";

// Runs `read`; a ContentError it throws gets `displayName` added.
template <typename Read>
auto NamingTheFile(const std::string& displayName, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const ContentError& error) {
    throw ContentError("content error in " + displayName + ": " + error.what());
  }
}

// The JSON of a file; throws ContentError naming `displayName`.
nlohmann::json ReadJsonFile(const std::string& file, const std::string& displayName, const ContentCache* cache) {
  return NamingTheFile(displayName, [&] { return ParseContentJson(ReadContentFile(file), cache, file); });
}

// The same as a flat tree, for the template reader.
ContentTree ReadTreeFile(const std::string& file, const std::string& displayName, const ContentCache* cache) {
  return NamingTheFile(displayName, [&] { return ParseContentTree(ReadContentFile(file), cache, file); });
}

// Why a resource path could lead out of the content folders, or "" when it
// cannot: it must be relative, with no empty, "." or ".." steps.
std::string PathEscape(std::string_view resourcePath) {
  if (resourcePath.empty()) return "is empty";
  if (resourcePath.front() == '/') return "is absolute";
  if (resourcePath.find('\0') != std::string_view::npos) return "holds a NUL character";
  std::size_t start = 0;
  while (start <= resourcePath.size()) {
    const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
    const std::string_view step = resourcePath.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return "has a \"" + std::string(step) + "\" step";
    start = end + 1;
  }
  return "";
}

// Whether the file `name` below `root`, with every link followed, lies
// inside `root`.
bool StaysInside(const std::filesystem::path& root, const std::string& name) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(root / name, error);
  if (error) return false;
  const std::filesystem::path realRoot = std::filesystem::canonical(root, error);
  if (error) return false;
  const auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  return rootEnd == realRoot.end();
}

// Erases `path` from `set` when it goes out of scope.
class LoadingGuard {
 public:
  LoadingGuard(std::set<std::string, std::less<>>& set, std::string path) : set_(set), path_(std::move(path)) {
    set_.insert(path_);
  }
  ~LoadingGuard() { set_.erase(path_); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  std::set<std::string, std::less<>>& set_;
  std::string path_;
};

// FindIn by asking the file system about each step of the path.
std::optional<std::string> FindByAsking(const std::string& root, const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(root) / name;
  // One look at each step below the root, links not followed: without a
  // link on the way, the last step's answer is the file's own and nothing
  // more needs asking.
  std::string at = root;
  struct stat step {};
  bool linked = false;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    at += '/';
    at.append(name, start, end - start);
    if (::lstat(at.c_str(), &step) != 0) return std::nullopt;
    linked = linked || S_ISLNK(step.st_mode);
    start = end + 1;
  }
  if (linked) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (std::filesystem::is_directory(status)) {
      throw ContentError(name + " in the content folder " + root + " is a folder, not a file");
    }
    if (!StaysInside(root, name)) throw ContentError(name + " in the content folder " + root + " links outside it");
    if (!std::filesystem::is_regular_file(status)) return std::nullopt;
    return file.string();
  }
  if (S_ISDIR(step.st_mode)) throw ContentError(name + " in the content folder " + root + " is a folder, not a file");
  if (!S_ISREG(step.st_mode)) return std::nullopt;
  return file.string();
}

// The file `name` in one content folder; nullopt when it has none. Throws
// when a folder stands there, or a link to something outside the folder.
std::optional<std::string> FindIn(const std::string& root, const std::string& name, FolderListings& listings) {
  std::string folder = root;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::optional<FolderListings::Kind> kind = listings.KindOf(folder, std::string_view(name).substr(start, end - start));
    // Not in the listing (perhaps written since), or of a kind the listing
    // does not tell: the file system is asked.
    if (!kind || *kind == FolderListings::Kind::Other) return FindByAsking(root, name);
    const bool last = end == name.size();
    if (last && *kind == FolderListings::Kind::Folder) {
      throw ContentError(name + " in the content folder " + root + " is a folder, not a file");
    }
    if (last) return (std::filesystem::path(root) / name).string();
    if (*kind != FolderListings::Kind::Folder) return std::nullopt;
    folder += '/';
    folder.append(name, start, end - start);
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

ContentLibrary::ContentLibrary(std::vector<std::string> roots, const ComponentRegistry& registry)
    : roots_(std::move(roots)), registry_(&registry), listings_(std::make_unique<FolderListings>()) {
  g_currentLibrary = this;
}

ContentLibrary::~ContentLibrary() {
  if (g_currentLibrary == this) g_currentLibrary = nullptr;
}

ContentLibrary* ContentLibrary::Current() { return g_currentLibrary; }

std::optional<std::string> ContentLibrary::Resolve(std::string_view resourcePath, std::string_view extension) const {
  if (const std::string escape = PathEscape(resourcePath); !escape.empty()) {
    throw ContentError("the resource path \"" + std::string(resourcePath) + "\" " + escape +
                       "; resource paths stay inside the content folders");
  }
  std::string name(resourcePath);
  if (!extension.empty() && extension.front() != '.') name += '.';
  name += extension;
  for (const std::string& root : roots_) {
    if (std::optional<std::string> file = FindIn(root, name, *listings_)) return file;
  }
  return std::nullopt;
}

std::string ContentLibrary::ResolveOrThrow(std::string_view resourcePath, std::string_view extension,
                                           const std::string& displayName) const {
  try {
    if (std::optional<std::string> file = Resolve(resourcePath, extension)) return *file;
  } catch (const ContentError& error) {
    throw ContentError("content error in " + displayName + ": " + error.what());
  }
  throw ContentError("content error in " + displayName + ": no such file in the content folders");
}

TemplateRef ContentLibrary::LoadTemplate(std::string_view resourcePath) {
  try {
    return LoadTemplateOrThrow(resourcePath);
  } catch (const ContentError& error) {
    if (reported_.emplace(resourcePath).second) Log::Error(error.what());
    return nullptr;
  }
}

TemplateRef ContentLibrary::LoadTemplateOrThrow(std::string_view resourcePath) {
  if (auto cached = templates_.find(resourcePath); cached != templates_.end()) return cached->second;
  if (auto failed = failedTemplates_.find(resourcePath); failed != failedTemplates_.end()) {
    throw ContentError(failed->second);
  }
  const std::string path(resourcePath);
  if (loading_.contains(path)) throw ContentError("template \"" + path + "\" refers to itself");
  const std::string displayName = path + kTemplateExtension;
  if (loading_.size() >= kMaxTemplateChain) {
    throw ContentError("content error in " + displayName + ": templates load templates more than " +
                       std::to_string(kMaxTemplateChain) + " deep");
  }
  try {
    LoadingGuard guard(loading_, path);
    const std::string file = ResolveOrThrow(path, kTemplateExtension, displayName);
    const ContentTree tree = ReadTreeFile(file, displayName, Cache());
    TemplateRef loaded = TemplateReader(*this, path).Read(tree.Root());
    templates_.emplace(path, loaded);
    return loaded;
  } catch (const ContentError& error) {
    failedTemplates_.emplace(path, error.what());
    throw;
  }
}

const ProjectSettings& ContentLibrary::Settings() {
  if (settings_) return *settings_;
  // A broken settings file is reported and the next folder's is used, so
  // one bad file in an overlay does not undo every layer name the shipped
  // content relies on.
  const std::string name = std::string(kSettingsPath) + kTemplateExtension;
  for (const std::string& root : roots_) {
    try {
      std::optional<std::string> file;
      try {
        file = FindIn(root, name, *listings_);
      } catch (const ContentError& error) {
        throw ContentError("content error in " + name + ": " + error.what());
      }
      if (!file) continue;
      const nlohmann::json json = ReadJsonFile(*file, name, Cache());
      try {
        settings_ = ReadProjectSettings(json);
      } catch (const ContentError& error) {
        throw ContentError("content error in " + name + ": " + error.what());
      }
      return *settings_;
    } catch (const ContentError& error) {
      Log::Error(error.what());
    }
  }
  settings_.emplace();
  return *settings_;
}

void ContentLibrary::RegisterAssetKind(std::string kind, AssetLoader loader) {
  assetLoaders_[std::move(kind)] = std::move(loader);
}

std::shared_ptr<const void> ContentLibrary::LoadAsset(std::string_view kind, std::string_view resourcePath) {
  const std::string key = std::string(kind) + ":" + std::string(resourcePath);
  if (auto cached = assets_.find(key); cached != assets_.end()) return cached->second;
  auto loader = assetLoaders_.find(kind);
  if (loader == assetLoaders_.end()) throw ContentError("no loader for the asset kind \"" + std::string(kind) + "\"");
  const std::string what = std::string(kind) + " \"" + std::string(resourcePath) + "\"";
  std::shared_ptr<const void> asset;
  try {
    asset = loader->second(*this, resourcePath);
  } catch (const std::exception& error) {
    throw ContentError("cannot load " + what + ": " + error.what());
  }
  if (!asset) throw ContentError("cannot load " + what);
  assets_.emplace(key, asset);
  return asset;
}

}  // namespace engine
