// Ints, floats and strings by key, kept in one JSON file.
//
// The file is one JSON object; each member is a key and its value: a JSON
// integer is an int, any other JSON number a float, a JSON string a string.
//   {"LevelNumber": 12, "MusicVolume": 0.5, "PlayerName": "Ada"}
// Every Set writes the whole file at once and atomically (see
// WriteFileAtomically), so a crash leaves the old or the new values; a run
// may instead hold the writes and choose when to make them (HoldSaves).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/preference_file_reader.h"

namespace engine {

class PreferenceStore {
 public:
  // An empty store with no file: values live in memory only until Load.
  PreferenceStore() = default;

  // The store of the running game, for static game code. Until SetCurrent
  // names one it is a process-wide store that lives in memory only.
  static PreferenceStore& Current();
  // `store` must outlive its use as the current one; null restores the
  // in-memory store.
  static void SetCurrent(PreferenceStore* store);

  // Reads the values from `path` and writes there from now on; a symbolic
  // link is followed, read and written through. A missing file gives an
  // empty store. A value the store cannot hold as it is (null, true/false,
  // an array or object, an integer outside the int range, a number too large
  // for a float) is set aside: the file as it was is copied to
  // "<path>.damaged-<n>" (n = 1, 2, ... so earlier kept files stay), the
  // readable values are kept and written back, and one error names each
  // key set aside. A file that cannot be read as a JSON object at all (bad
  // JSON, another top level, larger than 1 MiB) is reported once, moved
  // aside to such a name and the store starts empty, so every Get gives its
  // default.
  void Load(const std::string& path);
  const std::string& Path() const { return path_; }

  // A Get gives `defaultValue` when the key is absent or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;

  // A Set replaces the key's value (whatever its type) and writes the file.
  // A failed write is logged; the value stays in memory. A key that is not
  // valid UTF-8 is refused with an error.
  void SetInt(std::string_view key, int value);
  // NaN and infinities cannot be stored in JSON: they are refused with an
  // error and the key keeps its value.
  void SetFloat(std::string_view key, float value);
  // Strings are kept as UTF-8; other bytes are refused with an error.
  void SetString(std::string_view key, std::string value);

  bool HasKey(std::string_view key) const;
  // Removes the key (and writes the file) if it is there.
  void DeleteKey(std::string_view key);

  // While saves are held, a Set or DeleteKey changes the values in memory
  // only; SaveHeld writes whatever changed since the last write, in one
  // atomic write as always, and so does ending the hold. For a run that
  // changes values often and can choose when to write them: the autoplay
  // bot writes once a level rather than at every change.
  void HoldSaves(bool hold);
  void SaveHeld();

 private:
  using Value = PreferenceValue;

  static bool IsStorableKey(std::string_view key);
  void SetAsideWholeFile(const std::string& damage);
  void SetAsideValues(const std::vector<SetAsideValue>& setAside);
  template <typename T>
  T Get(std::string_view key, const T& defaultValue) const;
  void Set(std::string_view key, Value value);
  // Writes the file now, or once saves are no longer held.
  void Changed();
  void Save();

  std::string path_;
  PreferenceValues values_;
  // A failed write is logged once; the next success re-arms the message.
  bool lastWriteFailed_ = false;
  bool holding_ = false;
  bool unsaved_ = false;  // values changed while saves were held
};

}  // namespace engine
