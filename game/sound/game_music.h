#pragma once
// The Game's music: the music manager with its two file tables (one row per scene music:
// title, world map, stage, battle, options), the scene-music requests that the game window
// carries out on the UI thread, and the option that switches music on or off.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/sound/BGM_MANAGER.h"

class cSystem;
class cEdBgm;

constexpr int kSceneMusicCount = 5;

BGM_MANAGER& GameBgm();
OggRow* GameOggTable();
MidiRow* GameMidiTable();
// Puts the start rows ("bgm\Title.ogg" ... with volume 100) into both tables.
void ResetMusicTables();
// Starts the manager as start-up does: 2 channels, the tables, 5 music numbers.
int StartGameMusic(BGM_MANAGER& bgm);

// What a music request reads: the system's scene music and loop flags, the party's scene
// music, the database's music list, and where the scenes stand.
struct SceneMusicSource {
  const cSystem* system = nullptr;
  const VECTOR_CLASS<int>* partyMusic = nullptr;
  const VECTOR_CLASS<cEdBgm>* musicList = nullptr;
  bool eventThreadAlive = false;
  int previousScene = 0;
};

// The game window's handling of a music request for scene music `index` (0 .. 4). A source
// without its system record or either list plays nothing and says so in the report; the report
// also names each music file as it starts.
void PlaySceneMusic(BGM_MANAGER& bgm, const SceneMusicSource& source, int index);
// What the program's own state gives a request: the current system record, the party's scene
// music, the database's music list, the event thread and the scene before.
SceneMusicSource ProgramSceneMusicSource();
// The program's request, as the game window carries it out: the music manager with the
// program's state.
void PlaySceneMusic(int index);

// Run when the option scene ends: starts or stops the music manager as the option says, and
// makes the scene manager send its next music request again.
void ApplyMusicOption();
void ApplyMusicOption(BGM_MANAGER& bgm, int musicOn);
