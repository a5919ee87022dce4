#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"

namespace engine {
namespace {

ContentLibrary* g_currentLibrary = nullptr;

constexpr const char* kTemplateExtension = ".json";
constexpr const char* kSettingsPath = "ProjectSettings";

// nlohmann's messages start with "[json.exception.parse_error.101] "; the
// rest ("parse error at line 3, column 5: ...") is what an author needs.
std::string WithoutExceptionId(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    const std::size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// The JSON of a file; throws ContentError naming `displayName`.
nlohmann::json ReadJsonFile(const std::string& file, const std::string& displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("content error in " + displayName + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& error) {
    throw ContentError("content error in " + displayName + ": bad JSON: " + WithoutExceptionId(error.what()));
  }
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

}  // namespace

ContentLibrary::ContentLibrary(std::vector<std::string> roots, const ComponentRegistry& registry)
    : roots_(std::move(roots)), registry_(&registry) {
  g_currentLibrary = this;
}

ContentLibrary::~ContentLibrary() {
  if (g_currentLibrary == this) g_currentLibrary = nullptr;
}

ContentLibrary* ContentLibrary::Current() { return g_currentLibrary; }

std::optional<std::string> ContentLibrary::Resolve(std::string_view resourcePath, std::string_view extension) const {
  std::string name(resourcePath);
  if (!extension.empty() && extension.front() != '.') name += '.';
  name += extension;
  for (const std::string& root : roots_) {
    const std::filesystem::path file = std::filesystem::path(root) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return file.string();
  }
  return std::nullopt;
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
  try {
    LoadingGuard guard(loading_, path);
    const std::optional<std::string> file = Resolve(path, kTemplateExtension);
    if (!file) throw ContentError("content error in " + displayName + ": no such file in the content folders");
    TemplateRef loaded = TemplateReader(*this, path).Read(ReadJsonFile(*file, displayName));
    templates_.emplace(path, loaded);
    return loaded;
  } catch (const ContentError& error) {
    failedTemplates_.emplace(path, error.what());
    throw;
  }
}

const ProjectSettings& ContentLibrary::Settings() {
  if (settings_) return *settings_;
  settings_.emplace();
  const std::string displayName = std::string(kSettingsPath) + kTemplateExtension;
  const std::optional<std::string> file = Resolve(kSettingsPath, kTemplateExtension);
  if (!file) return *settings_;
  try {
    const nlohmann::json json = ReadJsonFile(*file, displayName);
    try {
      settings_ = ReadProjectSettings(json);
    } catch (const ContentError& error) {
      throw ContentError("content error in " + displayName + ": " + error.what());
    }
  } catch (const ContentError& error) {
    Log::Error(error.what());
  }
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
