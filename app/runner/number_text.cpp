#include "app/runner/number_text.h"

#include <cmath>
#include <cstdlib>

namespace app {

bool ReadDecimal(const std::string& text, double& out) {
  // strtod alone would take hexadecimal, "nan", "inf" and leading spaces.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace app
