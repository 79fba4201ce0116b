#pragma once
// The test-play settings dialog (232), its control ids and the texts of its three choices.

#include "platform/core/win_types.h"

constexpr WORD IDD_TESTPLAY = 232;
constexpr WORD IDC_TP_BROWSE = 1371;
constexpr WORD IDC_TP_PATH = 1372;
constexpr WORD IDC_TP_AUTO = 1373;
constexpr WORD IDC_TP_NO_GROWTH = 1374;
constexpr WORD IDC_TP_NO_SENSE = 1375;
constexpr WORD IDC_TP_SKILL_MODE = 1659;
constexpr WORD IDC_TP_SKILL_LEVEL = 1627;
constexpr WORD IDC_TP_TRAINING = 1628;
constexpr WORD IDC_TP_OK = 1006;
constexpr WORD IDC_TP_CANCEL = 1007;

// Each ended by "".
extern const char* const kTestPlaySkillModes[];
extern const char* const kTestPlaySkillLevels[];
extern const char* const kTestPlayTrainings[];

void RegisterTestPlayDialog();
