/*
 * Turns a key name typed in any letter case into the one spelling the input uses. CanonicalKeyName
 * handles a single character by rule and looks longer names up in a fixed table, comparing without
 * regard to case. A name that fits neither gives nothing.
 */
#include "engine/core/key_names.h"

#include <cctype>
#include <string_view>

namespace engine {
namespace {

// The key names of more than one character and without a space, as the
// window reports them.
constexpr std::string_view kNamedKeys[] = {
    "Return", "Escape", "Backspace", "Tab", "Space", "CapsLock", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete",
    "End", "PageDown", "Right", "Left", "Down", "Up", "Numlock", "Application", "Power", "F13", "F14", "F15",
    "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24", "Execute", "Help", "Menu", "Select", "Stop",
    "Again", "Undo", "Cut", "Copy", "Paste", "Find", "Mute", "VolumeUp", "VolumeDown", "AltErase", "SysReq",
    "Cancel", "Clear", "Prior", "Separator", "Out", "Oper", "CrSel", "ExSel", "ThousandsSeparator",
    "DecimalSeparator", "CurrencyUnit", "CurrencySubUnit", "ModeSwitch", "AudioNext", "AudioPrev", "AudioStop",
    "AudioPlay", "AudioMute", "MediaSelect", "WWW", "Mail", "Calculator", "Computer", "BrightnessDown",
    "BrightnessUp", "DisplaySwitch", "KBDIllumToggle", "KBDIllumDown", "KBDIllumUp", "Eject", "Sleep", "App1",
    "App2", "AudioRewind", "AudioFastForward", "SoftLeft", "SoftRight", "Call", "EndCall"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> CanonicalKeyName(const std::string& name) {
  if (name.size() == 1) {
    const unsigned char key = static_cast<unsigned char>(name[0]);
    // Tested first because isgraph is false for a space.
    if (key == ' ') return "Space";
    if (!std::isgraph(key)) return std::nullopt;
    // Letters go to upper case, digits and signs stay: "k" gives "K", "5" gives "5".
    return std::string(1, static_cast<char>(std::toupper(key)));
  }
  for (std::string_view known : kNamedKeys) {
    // Returns the table's spelling, not the caller's: "pageup" gives "PageUp". An empty name
    // matches no entry.
    if (SameLetters(name, known)) return std::string(known);
  }
  return std::nullopt;
}

}  // namespace engine
