#include "engine/assets/content_json.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/content.h"

namespace engine {
namespace {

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

}  // namespace

std::string ReadContentFile(const std::string& file) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) throw ContentError("a folder stands where the file should be");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw ContentError("cannot open the file");
  if (size > kMaxContentFileBytes) {
    throw ContentError("the file is larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MiB");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json ParseContentJson(std::string_view text) {
  // The callback sees the depth of each array or object as it opens, so a
  // file nested too deeply stops there instead of being built first.
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    if (opens && depth >= kMaxContentJsonDepth) {
      throw ContentError("bad JSON: nested deeper than " + std::to_string(kMaxContentJsonDepth) + " levels");
    }
    return true;
  };
  try {
    return nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::exception& error) {
    throw ContentError("bad JSON: " + WithoutExceptionId(error.what()));
  }
}

}  // namespace engine
