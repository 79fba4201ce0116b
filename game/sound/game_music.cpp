/*
 * Turns a scene number into music: it looks up the number chosen for the scene, puts that file
 * into the scene's row of the manager and starts, resumes or stops it. Title and options take
 * their number from the system record, the other scenes from the party's list. The stage is
 * handled apart, because its music may have to be taken up again after a battle. Requests do
 * nothing while the manager is disabled, and ApplyMusicOption starts or shuts down that manager
 * when the option changes.
 */
#include "game/sound/game_music.h"

#include "game/core/THREAD_CLASS.h"
#include "game/rules/party/cParty.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/user/cOption.h"
#include "shared/log/report_log.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

OggRow gOggTable[kSceneMusicCount];
MidiRow gMidiTable[kSceneMusicCount];

const char* const kSceneFiles[kSceneMusicCount] = {"bgm\\Title", "bgm\\WorldMap", "bgm\\Stage", "bgm\\Battle",
                                                   "bgm\\Option"};

// The row is zeroed first and at most 259 characters are copied, so the last byte stays a
// terminator: a name of 300 characters is cut to 259.
void SetRow(char (&row)[260], const std::string& name) {
  std::memset(row, 0, sizeof row);
  std::memcpy(row, name.data(), name.size() < 259 ? name.size() : 259);
}

// Registers and plays music `number` of the database list as scene music `index`; 0 stops.
// The report names each file as it starts, or why it did not.
void PlayNumber(BGM_MANAGER& bgm, const VECTOR_CLASS<cEdBgm>& list, int index, int number, int channel,
                int loop, int pauseOther) {
  // Number 0 must leave before the lookup below, since it means no music and not a record of the
  // list.
  if (number == 0) {
    bgm.Stop();
    WriteReport("music: scene %d stops the music", index);
    return;
  }
  const cEdBgm& music = list.at(number);
  bgm.SetFile(index, music.m_strPath.c_str(), music.m_nVolume);
  // Play's answer alone does not settle the report: the manager must also have made this row its
  // current one.
  if (bgm.Play(channel, index, loop, pauseOther, 1) && bgm.m_nCurrent == index)
    WriteReport("music: scene %d plays %s (music %d, loop %d)", index, music.m_strPath.c_str(), number, loop);
  else
    WriteReport("music: scene %d: %s (music %d) cannot be played", index, music.m_strPath.c_str(), number);
}

void PlayStageMusic(BGM_MANAGER& bgm, const SceneMusicSource& source, int number) {
  // Coming from the world map, or while the event thread runs, the stage music starts from its
  // file. After a battle the earlier music is taken up again instead. From another scene with no
  // event thread nothing is called, so whatever plays goes on.
  if (source.eventThreadAlive || source.previousScene == kSceneWorldMap) {
    PlayNumber(bgm, *source.musicList, 2, number, 0, 1, 1);
  } else if (source.previousScene == kSceneBattle) {
    if (number == 0) {
      bgm.Stop();
    } else if (!bgm.m_bExternalMidi && !bgm.m_ChannelKinds.empty() && bgm.m_ChannelKinds.at(0) == BGM_MANAGER::kMidi) {
      // This call and the Resume below use row 2 as the last stage start left it, without a new
      // SetFile.
      bgm.Play(0, 2, 1, 1, 1);
    } else {
      bgm.Resume(0, 2, 1, 1, 1, 1);
    }
    WriteReport("music: scene 2 resumes the stage music (music %d)", number);
  }
}

}  // namespace

BGM_MANAGER& GameBgm() {
  static BGM_MANAGER bgm;
  return bgm;
}

OggRow* GameOggTable() { return gOggTable; }
MidiRow* GameMidiTable() { return gMidiTable; }

void ResetMusicTables() {
  for (int i = 0; i < kSceneMusicCount; ++i) {
    SetRow(gOggTable[i].szFile, std::string(kSceneFiles[i]) + ".ogg");
    gOggTable[i].nVolume = 100;
    SetRow(gMidiTable[i].szFile, std::string(kSceneFiles[i]) + ".mid");
    gMidiTable[i].nReserved = 0;
    gMidiTable[i].nVolume = 100;
  }
}

int StartGameMusic(BGM_MANAGER& bgm) {
  ResetMusicTables();
  return bgm.Init(2, gOggTable, gMidiTable, kSceneMusicCount);
}

void PlaySceneMusic(BGM_MANAGER& bgm, const SceneMusicSource& source, int index) {
  if (!bgm.m_bEnabled || index < 0 || index >= kSceneMusicCount) return;
  if (!source.system || !source.partyMusic || !source.musicList) {
    std::string missing;
    for (const auto& [part, name] : {std::pair{source.system != nullptr, "system record"},
                                     std::pair{source.partyMusic != nullptr, "party's music list"},
                                     std::pair{source.musicList != nullptr, "music list"}})
      if (!part) missing += (missing.empty() ? "the " : ", the ") + std::string(name);
    WriteReport("music: scene %d: the request lacks %s; nothing plays", index, missing.c_str());
    return;
  }
  const cSystem& system = *source.system;
  const bool systemList = index == 0 || index == 4;
  const int number = systemList ? system.m_Bgm.at(index) : source.partyMusic->at(index);
  if (index == 2) {
    PlayStageMusic(bgm, source, number);
    return;
  }
  // The stage has already returned above, because it passes its own loop value of 1 and does not
  // read this flag.
  const int loop = system.m_BgmLoop.at(index);
  // Battle music (index 3) goes to channel 1, which leaves channel 0 to the stage music that
  // PlayStageMusic resumes afterwards.
  PlayNumber(bgm, *source.musicList, index, number, index == 3 ? 1 : 0, loop, 0);
}

SceneMusicSource ProgramSceneMusicSource() {
  // The source borrows pointers to program-wide records and copies the scene state, so it is built
  // anew for each request.
  SceneMusicSource source;
  source.system = &CurrentSystem();
  source.partyMusic = &GameParty().m_Bgm;
  source.musicList = &ProjectDatabase().m_Bgms;
  source.eventThreadAlive = EventThread().IsRunning();
  source.previousScene = SceneManager().m_nPrevScene;
  return source;
}

void PlaySceneMusic(int index) { PlaySceneMusic(GameBgm(), ProgramSceneMusicSource(), index); }

void ApplyMusicOption(BGM_MANAGER& bgm, int musicOn) {
  // Acts only when the option and the manager disagree, so an unchanged option does not interrupt
  // the music.
  if (!bgm.m_bEnabled && musicOn) {
    bgm.UnInit();
    StartGameMusic(bgm);
    SceneManager().m_nLastBgm = 0;
    WriteReport("music: the option turns the music on");
  } else if (bgm.m_bEnabled && !musicOn) {
    bgm.UnInit();
    SceneManager().m_nLastBgm = 0;
    WriteReport("music: the option turns the music off");
  }
}

void ApplyMusicOption() { ApplyMusicOption(GameBgm(), GameOption().m_bMusicOn); }
