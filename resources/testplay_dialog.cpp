/*
 * Holds the test-play settings dialog as constant data and registers it by address. The template
 * leaves its three combo boxes empty; their choices are the exported text lists, which carry no
 * count and are read up to the closing empty string.
 */
#include "resources/testplay_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

// Entry 0 of all three lists is the choice that changes nothing. New texts go before the closing
// "", or a reader stops too early. The header's extern declarations give these const arrays
// external linkage.
const char* const kTestPlaySkillModes[] = {"テストプレイでも変わらない", "覚える可能性のあるスキルを全て習得",
                                           "ランダムスキル習得を無効化", ""};
// The order is not by level: 1 is the midpoint, 2 the minimum and 3 the maximum.
const char* const kTestPlaySkillLevels[] = {"テストプレイでも変わらない",
                                            "習得レベル最小値と最大値の中間で習得（センスも影響）",
                                            "習得レベル最小値で習得（センスも影響）",
                                            "習得レベル最大値で習得（センスも影響）", ""};
const char* const kTestPlayTrainings[] = {"テストプレイでも変わらない", "トレーニングできる", "全ての敵と闘える", ""};

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// For controls the user can reach with Tab; captions and group boxes take kChild alone and are
// skipped.
constexpr DWORD kTab = kChild | WS_TABSTOP;

// Two groups: where the Game program is, and what holds only during a test play.
const DlgTemplate kTestPlayDialog{
    IDD_TESTPLAY, "テストプレイの設定", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 214,
    {{kButtonClass, 0xFFFF, "テストプレイ用のゲームプログラムのパス", kChild | BS_GROUPBOX, 6, 4, 288, 48},
     {kButtonClass, IDC_TP_AUTO, "自動で取得", kTab | BS_AUTOCHECKBOX, 14, 16, 120, 12},
     {kEditClass, IDC_TP_PATH, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 14, 32, 226, 13},
     {kButtonClass, IDC_TP_BROWSE, "参照", kTab | BS_PUSHBUTTON, 244, 31, 42, 15},
     {kButtonClass, 0xFFFF, "テストプレイ時のみ有効な設定", kChild | BS_GROUPBOX, 6, 58, 288, 130},
     {kButtonClass, IDC_TP_NO_GROWTH, "ランダム能力値成長を無効化", kTab | BS_AUTOCHECKBOX, 14, 70, 200, 12},
     {kButtonClass, IDC_TP_NO_SENSE, "ランダムセンス上昇を無効化", kTab | BS_AUTOCHECKBOX, 14, 84, 200, 12},
     {kStaticClass, 0xFFFF, "ランダムスキル習得", kChild, 14, 100, 272, 10},
     {kComboBoxClass, IDC_TP_SKILL_MODE, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 14, 111, 272, 80},
     {kStaticClass, 0xFFFF, "ランダムスキル習得におけるスキルの習得レベル", kChild, 14, 129, 272, 10},
     {kComboBoxClass, IDC_TP_SKILL_LEVEL, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 14, 140, 272, 80},
     {kStaticClass, 0xFFFF, "トレーニング", kChild, 14, 158, 272, 10},
     {kComboBoxClass, IDC_TP_TRAINING, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 14, 169, 272, 80},
     {kButtonClass, IDC_TP_OK, "OK", kTab | BS_DEFPUSHBUTTON, 180, 194, 54, 15},
     {kButtonClass, IDC_TP_CANCEL, "ｷｬﾝｾﾙ", kTab | BS_PUSHBUTTON, 240, 194, 54, 15}}};

}  // namespace

// The template lives as long as the program, so its address stays valid. Call this from running
// code, not from another file's static initialiser, as the order of initialisation across files is
// not fixed.
void RegisterTestPlayDialog() { RegisterDialogTemplate(&kTestPlayDialog); }
