// The Editor's media checks on the sample's own files: a whole file of each kind passes, the
// same file cut short fails, whatever the letter case of its extension.

#include "editor/check/editor_check.h"
#include "tests/editor/shell/editor_project_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

class EditorMediaChecksTest : public EditorProjectTest {
 protected:
  EditorMediaChecksTest() { loadAtSetUp = false; }
  // A copy of `from` cut to its first `bytes` bytes, at the host path `to`.
  void CutCopy(const std::string& from, const std::string& to, std::size_t bytes) {
    std::ifstream in(from, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(data.size(), bytes);
    std::ofstream(to, std::ios::binary) << data.substr(0, bytes);
  }
};

TEST_F(EditorMediaChecksTest, WholeFilesPassAndCutOnesFailInAnyLetterCase) {
  const MediaChecks media = EditorMediaChecks();
  struct Case {
    const char* kind;
    std::function<bool(const std::string&)> check;
    std::string file;  // host path of a whole sample file, relative to the project
    const char* cutName;
  };
  const Case cases[] = {
      {"picture", media.picture, "image/back/Back_Grass.png", "Cut.PNG"},
      {"sound", media.sound, "wave/Arrow.wav", "Cut.Wav"},
      {"music (MIDI)", media.music, "bgm/Battle.mid", "Cut.MID"},
      {"music (Ogg)", media.music, "bgm/Option.ogg", "Cut.OGG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string programPath = c.file;
    for (char& ch : programPath)
      if (ch == '/') ch = '\\';
    EXPECT_TRUE(c.check(programPath));
    CutCopy(c.file, c.cutName, 40);
    EXPECT_FALSE(c.check(c.cutName));
  }
}

}  // namespace
