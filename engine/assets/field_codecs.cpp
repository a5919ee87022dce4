/*
 * Converts JSON values from content files into the numbers, vectors, rotations, strings and enum
 * values that fields hold, throwing ContentError with the expected form when a value does not fit.
 * The vector readers go through one shared template, which sends each element through the same
 * range check as a single float. The template reference codec at the end goes further: it asks the
 * content library to load the template named by the path, so reading one template can load others.
 */
#include "engine/assets/field_codecs.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/assets/content_json.h"

namespace engine {
namespace codec {
namespace {

// `what` describes the whole vector, so a wrong element is reported as the form the author should
// have written.
float ReadFloatElement(const nlohmann::json& value, std::size_t index, std::string_view what) {
  if (!value[index].is_number()) throw ContentError("expected " + std::string(what));
  return ReadFloat(value[index]);
}

template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& value, std::string_view what) {
  // The exact length is checked first, which keeps every index below within the array.
  if (!value.is_array() || value.size() != static_cast<std::size_t>(N)) throw ContentError("expected " + std::string(what));
  glm::vec<N, float> result(0.0f);
  for (int i = 0; i < N; ++i) result[i] = ReadFloatElement(value, static_cast<std::size_t>(i), what);
  return result;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Six digits fill three channels and leave alpha at 1; eight set alpha too. "#FF8000" gives
// 255/255 = 1, 128/255 = about 0.502, 0 and alpha 1.
std::optional<Vec4> ParseHexColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  Vec4 color(1.0f);
  for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    const int high = HexDigit(text[1 + channel * 2]);
    const int low = HexDigit(text[2 + channel * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return color;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && plain ? plain : name;
  // __cxa_demangle allocates its result with malloc, so it is freed here once copied; free accepts
  // the null left by a failure.
  std::free(plain);
  return result;
}

}  // namespace

bool ReadBool(const nlohmann::json& value) {
  if (!value.is_boolean()) throw ContentError("expected true or false");
  return value.get<bool>();
}

std::int64_t ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
  const std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  // nlohmann counts unsigned values as integers too, but 2.0 is a float and is refused.
  if (!value.is_number_integer()) throw ContentError("expected an integer");
  // Large unsigned values are caught before the signed conversion below, where
  // 18446744073709551615 would turn into -1 and could pass as in range.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    throw ContentError("expected " + range);
  }
  const std::int64_t number = value.get<std::int64_t>();
  if (number < min || number > max) throw ContentError("expected " + range);
  return number;
}

double ReadNumber(const nlohmann::json& value) {
  if (!value.is_number()) throw ContentError("expected a number");
  const double number = value.get<double>();
  if (!FitsInFloat(number)) throw ContentError("expected a number of at most 3.4e38 in size");
  return number;
}

// ReadNumber's range check runs before the narrowing, as converting a double beyond float's range
// is undefined.
float ReadFloat(const nlohmann::json& value) { return static_cast<float>(ReadNumber(value)); }

std::string ReadString(const nlohmann::json& value) {
  if (!value.is_string()) throw ContentError("expected a string");
  return value.get<std::string>();
}

Vec2 ReadVec2(const nlohmann::json& value) { return ReadVector<2>(value, "an array of 2 numbers"); }

Vec3 ReadVec3(const nlohmann::json& value) { return ReadVector<3>(value, "an array of 3 numbers"); }

Vec4 ReadVec4(const nlohmann::json& value) {
  constexpr std::string_view kWhat = "an array of 4 numbers or a color \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (value.is_string()) {
    if (std::optional<Vec4> color = ParseHexColor(value.get<std::string>())) return *color;
    throw ContentError("expected " + std::string(kWhat));
  }
  return ReadVector<4>(value, kWhat);
}

Quat ReadEuler(const nlohmann::json& value) {
  return QuatFromEuler(ReadVector<3>(value, "an array of 3 Euler angles in degrees"));
}

// Only null gives nullopt; an empty string comes back as it is, and the caller decides what it
// means.
std::optional<std::string> ReadOptionalPath(const nlohmann::json& value, std::string_view what) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ContentError("expected " + std::string(what) + " or null");
  return value.get<std::string>();
}

std::int64_t ReadEnumName(const nlohmann::json& value,
                          const std::vector<std::pair<std::string_view, std::int64_t>>& names) {
  const std::string text = ReadString(value);
  std::string choices;
  for (const auto& [name, number] : names) {
    if (name == text) return number;
    // Choices gather while searching, so the list is complete by the time nothing has matched.
    choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  throw ContentError("expected one of " + choices + " or an integer");
}

std::int64_t ReadEnumNumber(const nlohmann::json& value,
                            const std::vector<std::pair<std::string_view, std::int64_t>>& names) {
  if (!value.is_number_integer()) throw ContentError("expected an integer or a name");
  std::string choices;
  for (const auto& [name, number] : names) {
    // Unsigned values are compared as unsigned, and the test for number >= 0 stops an enumerator
    // of -1 from matching 18446744073709551615.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() == static_cast<std::uint64_t>(number) && number >= 0
                                   : value.get<std::int64_t>() == number) {
      return number;
    }
    choices += (choices.empty() ? "" : ", ") + std::to_string(number) + " (" + std::string(name) + ")";
  }
  throw ContentError("expected one of " + choices);
}

std::string ComponentTypeName(const ContentLibrary& library, std::type_index type) {
  // The registered name is preferred; a type without one falls back to its demangled C++ name.
  if (const ComponentInfo* info = library.Registry().FindByType(type)) return info->name;
  return Demangle(type.name());
}

}  // namespace codec

FieldSetter<TemplateRef> FieldCodec<TemplateRef>::Read(const nlohmann::json& value, FieldReadContext& context) {
  std::optional<std::string> path = codec::ReadOptionalPath(value, "a template path");
  if (!path || path->empty()) return codec::Constant(TemplateRef());
  // Checked ahead of loading, so a missing file gets this short message and is not remembered
  // among the library's failed templates. Resolve itself throws for a path that leaves the content
  // folders.
  if (!context.Library().Resolve(*path, ".json")) {
    throw ContentError("no template \"" + *path + "\" in the content folders");
  }
  try {
    return codec::Constant(context.Library().LoadTemplateOrThrow(*path));
  } catch (const ContentError& error) {
    // Each level of nesting adds its own prefix, so the message shows the chain of templates down
    // to the faulty one.
    throw ContentError("in template \"" + *path + "\": " + error.what());
  }
}

}  // namespace engine
