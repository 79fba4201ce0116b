/*
 * Turns script text into a timeline of key changes counted in frames. ParseKeyScript reads one
 * step a line and moves a running frame count forward, so the events come out already in order;
 * Frames checks wait lengths and KeyScriptKey resolves key names. The first bad line ends the
 * parse with an error that carries its line number.
 */
#include "game/app/key_script.h"

#include "platform/core/win_types.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// A wait longer than this is surely a typing mistake (about 4.6 hours at 60 frames a second).
constexpr long kMostWaitFrames = 1000000;
// The whole script's length, far below the frame counter's range.
constexpr long kMostScriptFrames = 100000000;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct NamedKey {
  const char* name;
  int key;
};

constexpr NamedKey kNamedKeys[] = {
    {"up", VK_UP},         {"down", VK_DOWN},   {"left", VK_LEFT},   {"right", VK_RIGHT},
    {"enter", VK_RETURN},  {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"shift", VK_SHIFT},
    {"ctrl", VK_CONTROL},
};

// The whole word as a count of frames, or -1.
long Frames(const std::string& word) {
  // The first character must be a digit because strtol would also take a sign. "10x" fails since
  // the parse stops before the end of the word.
  if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) return -1;
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || n < 1 || n > kMostWaitFrames) return -1;
  return n;
}

std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

int KeyScriptKey(const std::string& name) {
  std::string lower = Lower(name);
  if (lower.size() == 1) {
    unsigned char c = static_cast<unsigned char>(lower[0]);
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a" gives 65
    // and "7" gives 55.
    if (std::isalpha(c)) return std::toupper(c);
    if (std::isdigit(c)) return c;
    return 0;
  }
  for (const NamedKey& named : kNamedKeys)
    if (lower == named.name) return named.key;
  // A lone "f" was answered above as the letter key. "f5" gives VK_F1 + 4, while "f0" and "f13"
  // fall through to 0.
  if (lower.size() >= 2 && lower[0] == 'f') {
    const std::string digits = lower.substr(1);
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
      int n = std::atoi(digits.c_str());
      if (n >= 1 && n <= 12) return VK_F1 + n - 1;
    }
  }
  return 0;
}

bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error) {
  KeyScript result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string step, argument, extra;
    if (!(words >> step)) continue;
    words >> argument;
    if (words >> extra) {
      error = LineError(number, "more words than the step takes: \"" + extra + "\"");
      return false;
    }
    const std::string kind = Lower(step);
    if (kind == "wait") {
      long frames = Frames(argument);
      if (frames < 0) {
        error = LineError(number, "wait needs a number of frames from 1 to " + std::to_string(kMostWaitFrames) +
                                      (argument.empty() ? "" : ", not \"" + argument + "\""));
        return false;
      }
      result.frames += static_cast<int>(frames);
    } else if (kind == "press") {
      if (argument.empty()) {
        error = LineError(number, "press needs a key");
        return false;
      }
      int key = KeyScriptKey(argument);
      if (key == 0) {
        error = LineError(number, "unknown key \"" + argument + "\"");
        return false;
      }
      // After "wait 10", "press A" puts the key down at frame 10 and up at 11, and the next step
      // starts at 12. The frame with the key up keeps two presses of the same key apart.
      result.events.push_back({result.frames, key, true});
      result.events.push_back({result.frames + 1, key, false});
      result.frames += 2;
    } else {
      error = LineError(number, "unknown step \"" + step + "\" (wait or press)");
      return false;
    }
    // Checked after each step, and one step adds at most 1000000 frames, so the int count cannot
    // overflow before the limit stops it.
    if (result.frames > kMostScriptFrames) {
      error = LineError(number, "the script runs past " + std::to_string(kMostScriptFrames) + " frames");
      return false;
    }
  }
  // The caller's script is replaced only here; a failed parse leaves it as it was.
  script = std::move(result);
  return true;
}
