#pragma once
// Previews of the sound effect or the music that a record combo selects. Record 0 stands for
// none; a record's file is played only when its path stays inside the project folder.

#include "editor/framework/CTRL_COMBO_CLASS.h"

#include <string>
#include <vector>

struct MciSet;
class BGM_MANAGER;

// The Editor's MCI set (slot 4 plays previews) and music manager, installed at start-up; null
// switches the previews off.
void SetComboPreviewPlayers(MciSet* mci, BGM_MANAGER* bgm);
// The music manager the previews play through; null while none is installed.
BGM_MANAGER* ComboPreviewMusic();
// Called once, by the first preview that would play, to install the players: the sound then
// starts at its first use instead of before the first window. Null forgets it.
void SetComboPreviewStarter(void (*start)());

// 1 when the selected sound-effect record plays; 0 for none, record 0, a value past the
// records, or a file that cannot be played ("読み込み失敗！").
int PlaySoundOfCombo(std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD id);
// The same with the music records, played looping on channel 0 at the record's volume.
int PlayBgmOfCombo(std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD id);

// A sound-effect file of the project played in the preview slot; a path out of the project
// folder or a file that cannot be played shows "読み込み失敗！" and answers 0.
int PlayProjectSound(const std::string& path);
// A music file of the project played looping on channel 0 at `volume` per cent, restarted when
// it plays already; failures as above.
int PlayProjectMusic(const std::string& path, int volume);
// End what the previews play.
void StopPreviewSound();
void StopPreviewMusic();

// A record's media path that stays inside the project folder (the current directory): relative,
// without a ".." step, and not leading elsewhere through a link.
bool IsProjectMediaPath(const std::string& path);
