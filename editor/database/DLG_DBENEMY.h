#pragma once
// The enemy page of the database sheet: the project's enemies with their reward, fixed
// experience and battle-AI entries, edited in a working copy that the save-all stores with each
// enemy's own number set to its position. The preview scales the values that follow the class
// by the system's enemy rates; a symbol viewer shows the symbol whose number a "#P" code of the
// description would name.

#include "editor/database/DB_CHARA_PAGE.h"
#include "editor/database/DLG_BATTLEAI.h"
#include "shared/records/cEnemy.h"

class DLG_DBENEMY : public DB_CHARA_PAGE<cEnemy, DLG_DBENEMY, cBattleAI, DLG_BATTLEAI> {
 public:
  DLG_DBENEMY(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // The chosen symbol of the symbol sheet into picture 1069.
  void OnPaint() override;

  std::vector<std::string> m_PartyValTexts;
  std::vector<std::string> m_SymbolTexts;
  int m_nSymbol = 0;  // the viewer's value, not stored anywhere

 protected:
  const int* EnemyRates() const override;
  void OnReloadChoices() override;
  void UpdateDerived() override;
  void AfterCommand() override;
};
