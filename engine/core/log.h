// The log: lines to stdout, to an optional log file and to any capture that
// tests install.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The line as printed: warnings and errors carry a "warning: " or "error: "
// prefix, information lines none.
std::string FormatLogLine(LogLevel level, std::string_view line);

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Lines also go to this file (appended); an empty path stops that.
  // Returns false when the file cannot be opened.
  static bool SetFile(const std::string& path);
  // Whether lines are printed on stdout (on by default).
  static void SetStdout(bool enabled);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Adds a sink and returns its id, for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every log line while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
