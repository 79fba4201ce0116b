// The real Game on the sample, heard at its sound output: SDL's disk audio driver writes what the
// mixer plays into a file of the test's own, a key script plays the game, and a watch over the
// report notes how much sound had been written when each scene and each music file started.
//
// 1. The walk: title (Title.mid) -> new game -> formation (WorldMap.mid) -> world map (the same
//    music, not started again) -> the first stage (Stage.mid; Allen placed, three turns ended
//    until a bandit attacks) -> the battle (Battle.mid) -> back on the stage (the stage music
//    resumed). Each scene's stretch of sound is music, not silence, and the pieces differ where
//    the music changes: the title's and the world map's pieces differ in their pitch classes, the
//    battle's is louder than the stage's.
// 2. A stage's own music and the event action that changes it: on a copy whose first stage has
//    the battle piece for its music (the system's default for stages is Stage.mid) and whose
//    opening event, after its message, changes the stage music to the title's piece, entering the
//    stage plays Battle.mid and the message's close Title.mid, both looped.
// 3. A stage cleared or lost by its opening event: its music plays through the end, and the
//    world map after a clear starts WorldMap.mid again, the title after a game over Title.mid.
// 4. The options: the option scene's Ogg music plays; turning music off silences it at once and
//    the title after it stays silent but for its sound effects; turning it on again brings the
//    title's music back when the title comes up.

#include "shared/records/cEvent.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "tests/game/app/game_process.h"
#include "tests/game/app/sample_program_fixture.h"
#include "tests/support/disk_audio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kRunMs = 120000;

std::string Presses(std::initializer_list<const char*> keys, int wait) {
  std::string text;
  for (const char* key : keys) text += std::string("press ") + key + "\nwait " + std::to_string(wait) + "\n";
  return text;
}

// A stretch of the sound between two report lines, from the first line's stamp to the next
// scene line's.
struct Stretch {
  std::string scene;
  double from = 0, to = 0;
};

class SceneMusicProgramTest : public SampleProgramTest {
 protected:
  std::string audioPath() const { return folder.path() + "/sound.raw"; }

  // Plays the script with disk audio until the report holds `count` lines holding `line` and
  // `afterMs` more have passed, then closes the Game; false when they never came.
  bool Play(const std::string& script, const std::string& line, int count, int afterMs) {
    const std::string keys = folder.path() + "/play.keys";
    std::ofstream(keys, std::ios::binary) << script;
    const std::string reportPath = project + "/Report_Game.txt";
    ReportWatch watch([reportPath] { return ReadLogLines(reportPath); }, audioPath());
    GameProcess game;
    if (!game.Start(project, false,
                    {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audioPath(), "DRAVENFOLD_KEY_SCRIPT=" + keys}, ""))
      return false;
    bool reached = false;
    for (int waited = 0; waited < kRunMs && !reached; waited += 100) {
      lines = watch.Lines();
      reached = Holding(line) >= count;
      if (!reached && game.Wait(100) != -2) break;
    }
    if (reached) game.Wait(afterMs);
    game.Close(10000);
    watch.Stop();
    lines = watch.Lines();
    return reached;
  }

  // The stamp of the first line starting with `text` after `after` seconds (-1 none).
  double At(const std::string& text, double after = -1) const {
    for (const ReportWatch::Line& line : lines)
      if (line.at > after && line.text.rfind(text, 0) == 0) return line.at;
    return -1;
  }
  int Holding(const std::string& text) const {
    int count = 0;
    for (const ReportWatch::Line& line : lines) count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  int Count(const std::string& text) const {
    int count = 0;
    for (const ReportWatch::Line& line : lines) count += line.text.rfind(text, 0) == 0 ? 1 : 0;
    return count;
  }
  // The scenes in the order the play noted them, each with its stretch of sound.
  std::vector<Stretch> Scenes(double end) const {
    std::vector<Stretch> scenes;
    for (const ReportWatch::Line& line : lines) {
      if (line.text.rfind("play: frame ", 0) != 0) continue;
      const std::size_t colon = line.text.find(": ", 12);
      std::string scene = line.text.substr(colon + 2);
      if (scene.rfind("message", 0) == 0) continue;
      if (!scenes.empty()) scenes.back().to = line.at;
      scenes.push_back(Stretch{scene.substr(0, scene.find(" \"")), line.at, end});
    }
    return scenes;
  }
  std::string Lines() const {
    std::string text;
    for (const ReportWatch::Line& line : lines)
      if (line.text.rfind("play:", 0) == 0 || line.text.rfind("music:", 0) == 0) {
        char at[32];
        std::snprintf(at, sizeof at, "%7.2f s  ", line.at);
        text += at + line.text + "\n";
      }
    return text;
  }

  std::vector<ReportWatch::Line> lines;
};

// The title to the first battle of the first stage and back.
std::string WalkScript() {
  std::string script = "wait 240\npress Z\nwait 150\npress X\nwait 120\n";  // title, formation
  script += Presses({"Up", "Up", "Up", "Up", "Right", "Right"}, 30);      // to the first stage's site
  script += "press Up\nwait 10\npress Z\nwait 200\npress Z\nwait 60\n";    // enter; its opening message
  // 配置: Allen onto the start cell right of and below the first; 攻略開始, yes.
  script += "press Z\nwait 20\npress Z\nwait 30\n" + Presses({"Right", "Down"}, 6);
  script += "press Z\nwait 20\npress X\nwait 20\npress X\nwait 20\n" + Presses({"Down", "Down", "Down", "Down", "Down"}, 6);
  script += "press Z\nwait 20\npress Up\nwait 10\npress Z\nwait 400\n";
  // Three turns ended from the map menu (ターン終了, yes); on the third enemy turn a bandit
  // attacks Allen, and decide goes through the battle.
  const std::string endTurn =
      "press Up\nwait 6\npress Z\nwait 30\n" + Presses({"Down", "Down", "Down"}, 6) + "press Z\nwait 20\npress Up\nwait 10\npress Z\n";
  script += endTurn + "wait 350\n" + endTurn + "wait 350\n" + endTurn + "wait 300\n";
  for (int i = 0; i < 80; ++i) script += "press Z\nwait 15\n";
  return script + "wait 300\n";
}

TEST_F(SceneMusicProgramTest, EachSceneOfTheWalkPlaysItsMusicAtTheOutput) {
  ASSERT_TRUE(Play(WalkScript(), ": back on the stage map", 1, 4000))
      << "the walk did not come back from the battle to the stage; the report:\n" << Lines();
  const DiskAudio sound(audioPath());
  const std::vector<Stretch> scenes = Scenes(sound.Seconds());
  const std::vector<std::string> expected{"title", "formation", "world map", "stage map", "battle",
                                          "back on the stage map"};
  std::vector<std::string> seen;
  for (const Stretch& s : scenes) seen.push_back(s.scene);
  // Another bandit may attack after the first: the walk ends back on the stage.
  if (seen.size() > expected.size()) seen.resize(expected.size());
  ASSERT_EQ(seen, expected) << Lines();
  // Which file each scene started, in order; the world map keeps the formation's music.
  const char* const files[] = {"music: scene 0 plays bgm\\Title.mid", "music: scene 1 plays bgm\\WorldMap.mid",
                               "music: scene 2 plays bgm\\Stage.mid", "music: scene 3 plays bgm\\Battle.mid",
                               "music: scene 2 resumes the stage music"};
  double last = -1;
  for (const char* file : files) {
    const double at = At(file, last);
    EXPECT_GE(at, last) << file << "\n" << Lines();
    last = at;
  }
  EXPECT_EQ(Count("music: scene 1 plays"), 1) << "the world map started the formation's music again\n" << Lines();
  // Each scene is music at the output: a sound font's first notes take a moment to load.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Stretch& s = scenes[i];
    // The sound font's first notes take a moment to load at the title.
    const double from = s.from + (i == 0 ? 1.0 : 0.3);
    // Back on the stage, a second bandit may attack within a second.
    ASSERT_GT(s.to - from, 0.5) << s.scene << " was too short to be heard\n" << Lines();
    const double share = sound.NonSilentShare(from, s.to);
    std::printf("%-22s %6.2f .. %6.2f s  non-silent %5.1f %%  rms %.4f\n", s.scene.c_str(), from, s.to, 100 * share,
                sound.Rms(from, s.to));
    EXPECT_GT(share, 0.5) << s.scene << " is silent at the output\n" << Lines();
    EXPECT_GT(sound.Rms(from, s.to), 0.003) << s.scene;
  }
  // The change of music in the signal: the title's piece (in C) and the world map's (in D) differ
  // in their pitch classes far more than the formation's and the world map's stretches of one
  // piece; the battle's piece is louder than the stage's (its distorted guitar).
  auto classes = [&](std::size_t i) { return sound.PitchClasses(scenes[i].from + 0.3, scenes[i].to); };
  const double same = Likeness(classes(1), classes(2)), changed = Likeness(classes(0), classes(2));
  auto level = [&](std::size_t i) { return sound.Rms(scenes[i].from + 0.3, scenes[i].to); };
  std::printf("pitch classes alike: formation and world map %.3f, title and world map %.3f; level: stage %.4f, "
              "battle %.4f\n",
              same, changed, level(3), level(4));
  EXPECT_LT(changed, same - 0.3) << "the title's music goes on on the world map";
  EXPECT_GT(level(4), 1.2 * level(3)) << "the battle's music is not heard in place of the stage's";
}

// The sample's music list: 1 Title.mid, 4 Battle.mid.
constexpr int kTitleMusic = 1;
constexpr int kBattleMusic = 4;
// The event action that changes a scene's music, and the scene number of the stage's music.
constexpr int kChangeMusicAction = 15;
constexpr int kStageScene = 2;
constexpr int kStageClearAction = 24;
constexpr int kGameOverAction = 25;

// Rewrites the copy's first stage with `change` applied to it and to its opening event.
void ChangeFirstStage(const std::string& project, const std::function<void(cStage&, cEvent&)>& change) {
  HoldRepairs hold;  // the file as it is, not checked against a project
  cStage stage;
  const std::string path = project + "/data/stg/Stage01.stg2";
  ASSERT_TRUE(stage.LoadFile(path));
  cEvent* opening = stage.FindEventAt(19, 14);
  ASSERT_NE(opening, nullptr);
  change(stage, *opening);
  ASSERT_TRUE(stage.SaveFile(path));
}

cEventAct Action(int kind, std::initializer_list<int> params) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_Params.clear();
  for (int p : params) act.m_Params.push_back(p);
  return act;
}

// Title, new game, formation, the world map to the first stage's site, enter; the opening
// message stands until the decide that closes it.
std::string ToTheOpeningMessageScript() {
  std::string script = "wait 240\npress Z\nwait 150\npress X\nwait 120\n";
  script += Presses({"Up", "Up", "Up", "Up", "Right", "Right"}, 30);
  return script + "press Up\nwait 10\npress Z\nwait 300\npress Z\nwait 60\n";
}

TEST_F(SceneMusicProgramTest, AStageHasItsOwnMusicAndTheEventActionChangesIt) {
  ChangeFirstStage(project, [](cStage& stage, cEvent& opening) {
    ASSERT_NE(stage.m_nBgm, kBattleMusic);
    stage.m_nBgm = kBattleMusic;
    opening.m_Pages[0].m_Acts.push_back(Action(kChangeMusicAction, {kStageScene, kTitleMusic}));
  });
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Play(ToTheOpeningMessageScript(), "music: scene 2 plays bgm\\Title.mid", 1, 3000)) << Lines();
  const DiskAudio sound(audioPath());
  const std::vector<Stretch> scenes = Scenes(sound.Seconds());
  const double own = At("music: scene 2 plays bgm\\Battle.mid (music 4, loop 1)");
  const double changed = At("music: scene 2 plays bgm\\Title.mid (music 1, loop 1)");
  ASSERT_GT(own, 0) << "the stage did not start its own music\n" << Lines();
  ASSERT_GT(changed, own) << "the event action did not change the stage music\n" << Lines();
  EXPECT_EQ(Count("music: scene 2 plays bgm\\Stage.mid"), 0) << "the system's default played\n" << Lines();
  ASSERT_FALSE(scenes.empty());
  ASSERT_EQ(scenes[0].scene, "title") << Lines();
  struct Check {
    const char* what;
    double from, to;
  } checks[] = {
      {"title (Title.mid)", scenes[0].from + 1.0, scenes[0].to},
      {"stage's own (Battle.mid)", own + 0.3, changed},
      {"after the event (Title.mid)", changed + 0.3, sound.Seconds()},
  };
  for (const Check& c : checks) {
    ASSERT_GT(c.to - c.from, 1.0) << c.what << " was too short to be heard\n" << Lines();
    const double share = sound.NonSilentShare(c.from, c.to);
    std::printf("%-30s %6.2f .. %6.2f s  non-silent %5.1f %%  rms %.4f\n", c.what, c.from, c.to, 100 * share,
                sound.Rms(c.from, c.to));
    EXPECT_GT(share, 0.5) << c.what << " is silent at the output\n" << Lines();
  }
  // The change heard: after the action the harmony is the title's again, not the stage's piece,
  // and the level falls from the battle piece's (its distorted guitar) to the title's.
  const std::vector<double> title = sound.PitchClasses(checks[0].from, checks[0].to);
  const std::vector<double> stage = sound.PitchClasses(checks[1].from, checks[1].to);
  const std::vector<double> after = sound.PitchClasses(checks[2].from, checks[2].to);
  const double alike = Likeness(title, after), unlike = Likeness(stage, after);
  std::printf("pitch classes alike: title and after the event %.3f, the stage's own and after the event %.3f\n",
              alike, unlike);
  EXPECT_GT(alike, unlike + 0.2) << "the stage's own music goes on after the event action";
  EXPECT_GT(sound.Rms(checks[1].from, checks[1].to), 1.2 * sound.Rms(checks[2].from, checks[2].to))
      << "the stage's own music goes on after the event action";
}

// A stage ended by its opening event, cleared or lost: the stage's music (the system's default,
// Stage.mid) plays through the end, and the scene after it starts its music again (the world
// map's after a clear, the title's after a game over).
struct StageEnd {
  const char* name;
  int action;
  const char* next;  // the scene after the end
  const char* music;  // the line that starts its music
  int decides;  // decide presses through what the end shows
};
void PrintTo(const StageEnd& end, std::ostream* out) { *out << end.name; }
class StageEndMusicTest : public SceneMusicProgramTest, public ::testing::WithParamInterface<StageEnd> {};

TEST_P(StageEndMusicTest, TheSceneAfterTheEndStartsItsMusicAgain) {
  const StageEnd& end = GetParam();
  ChangeFirstStage(project, [&](cStage&, cEvent& opening) {
    opening.m_Pages[0].m_Acts.push_back(Action(end.action, {}));
  });
  if (HasFatalFailure()) return;
  std::string script = ToTheOpeningMessageScript() + "wait 120\n";
  for (int i = 0; i < end.decides; ++i) script += "press Z\nwait 40\n";
  ASSERT_TRUE(Play(script, end.music, 2, 3000)) << Lines();
  const DiskAudio sound(audioPath());
  const std::vector<Stretch> scenes = Scenes(sound.Seconds());
  const double stage = At("music: scene 2 plays bgm\\Stage.mid (music 3, loop 1)");
  ASSERT_GT(stage, 0) << Lines();
  const double next = At(end.music, stage);
  ASSERT_GT(next, stage) << "the " << end.next << " after the end started no music\n" << Lines();
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back().scene, end.next) << Lines();
  struct Check {
    std::string what;
    double from, to;
  } checks[] = {
      {std::string("the stage to its ") + end.name + " (Stage.mid)", stage + 0.3, next},
      {std::string("the ") + end.next + " after it", next + 0.3, sound.Seconds()},
  };
  for (const Check& c : checks) {
    ASSERT_GT(c.to - c.from, 1.0) << c.what << " was too short to be heard\n" << Lines();
    const double share = sound.NonSilentShare(c.from, c.to);
    std::printf("%-36s %6.2f .. %6.2f s  non-silent %5.1f %%\n", c.what.c_str(), c.from, c.to, 100 * share);
    EXPECT_GT(share, 0.5) << c.what << " is silent at the output\n" << Lines();
  }
}

INSTANTIATE_TEST_SUITE_P(, StageEndMusicTest,
                         ::testing::Values(StageEnd{"clear", kStageClearAction, "world map",
                                                    "music: scene 1 plays bgm\\WorldMap.mid", 12},
                                           StageEnd{"game over", kGameOverAction, "title",
                                                    "music: scene 0 plays bgm\\Title.mid", 1}),
                         [](const ::testing::TestParamInfo<StageEnd>& info) {
                           return info.param.action == kStageClearAction ? "Clear" : "GameOver";
                         });

// The title's menu: OPTION is its third row; in the option scene the music row is the first,
// decide changes it, down turns it off, up on; decide, cancel back to the title.
TEST_F(SceneMusicProgramTest, TheMusicOptionSilencesAtOnceAndBringsTheMusicBack) {
  std::string script = "wait 240\n" + Presses({"Down", "Down", "Z"}, 10) + "wait 300\n";       // options
  script += "press Z\nwait 10\npress Down\nwait 300\npress Z\nwait 20\npress X\nwait 400\n";  // off; title
  script += "press Z\nwait 200\n";  // options again: the title's cursor stays on OPTION
  script += "press Z\nwait 10\npress Up\nwait 100\npress Z\nwait 20\npress X\nwait 300\n";   // on; title
  ASSERT_TRUE(Play(script, ": title", 3, 2500)) << Lines();
  const DiskAudio sound(audioPath());
  const std::vector<Stretch> scenes = Scenes(sound.Seconds());
  std::vector<std::string> seen;
  for (const Stretch& s : scenes) seen.push_back(s.scene);
  ASSERT_EQ(seen, (std::vector<std::string>{"title", "options", "title", "options", "title"})) << Lines();
  const double off = At("music: the option turns the music off"), on = At("music: the option turns the music on");
  ASSERT_GT(off, scenes[1].from) << Lines();
  ASSERT_GT(on, scenes[3].from) << Lines();
  EXPECT_EQ(Count("music: scene 4 plays bgm\\Option.ogg"), 1) << "music played while the option had it off\n"
                                                                << Lines();
  struct Check {
    const char* what;
    double from, to;
    bool music;
  } checks[] = {
      {"the options' Ogg music", scenes[1].from + 0.3, off, true},
      // From the press that turns it off to the decide that leaves the row: nothing at all.
      {"the options once music is off", off + 0.3, off + 0.5 * (scenes[2].from - off), false},
      // The title with music off, before its keys (their sound effects come at its end).
      {"the title with music off", scenes[2].from + 0.5, scenes[2].from + 0.5 * (scenes[2].to - scenes[2].from),
       false},
      // Before the decide that enters the music row.
      {"the options with music off", scenes[3].from + 0.3, scenes[3].from + 0.5 * (on - scenes[3].from), false},
      {"the title with music on again", scenes[4].from + 0.6, scenes[4].to, true},
  };
  for (const Check& c : checks) {
    ASSERT_GT(c.to - c.from, 0.3) << c.what << " was too short to be heard\n" << Lines();
    const double share = sound.NonSilentShare(c.from, c.to);
    std::printf("%-32s %6.2f .. %6.2f s  non-silent %5.1f %%\n", c.what, c.from, c.to, 100 * share);
    if (c.music)
      EXPECT_GT(share, 0.5) << c.what << "\n" << Lines();
    else
      EXPECT_EQ(share, 0.0) << c.what << "\n" << Lines();
  }
  // Sound effects go on with music off: the cursor and decide sounds of the title's keys.
  EXPECT_GT(sound.NonSilentShare(scenes[2].from, scenes[3].from), 0.0) << "no sound effects with music off";
}

}  // namespace
