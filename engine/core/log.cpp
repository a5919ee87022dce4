/*
 * Sends each line to stdout, to a file and to the registered sinks, all held in one process-wide
 * state. Log::Write does the work: it prefixes the text for the first two but hands sinks the bare
 * line and its level. LogCapture is such a sink, registered for its own lifetime, and formats the
 * lines itself before storing them.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

namespace engine {
namespace {

struct LogState {
  bool toStdout = true;
  std::unique_ptr<std::ofstream> file;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string FormatLogLine(LogLevel level, std::string_view line) {
  switch (level) {
    case LogLevel::Warning: return "warning: " + std::string(line);
    case LogLevel::Error: return "error: " + std::string(line);
    case LogLevel::Info: break;
  }
  return std::string(line);
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  const std::string text = FormatLogLine(level, line);
  if (state.toStdout) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (state.file) *state.file << text << '\n' << std::flush;
  // With the copy, a sink added during the loop first sees the next line.
  const auto sinks = state.sinks;  // a sink may remove itself
  for (const auto& [id, sink] : sinks) sink(level, line);
}

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  // The old file is closed first, so a failed open leaves no log file.
  state.file.reset();
  if (path.empty()) return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) return false;
  state.file = std::move(file);
  return true;
}

void Log::SetStdout(bool enabled) { State().toStdout = enabled; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  const int id = state.nextId++;
  state.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view line) {
        lines_.push_back(FormatLogLine(level, line));
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int count = 0;
  for (const auto& line : lines_) {
    // Counts lines, not occurrences: a line holding the text twice adds one.
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine
