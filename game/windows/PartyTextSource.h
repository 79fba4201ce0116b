#pragma once
// The party's common variables and keyword values as message texts read them. Holds a reference
// to the party record it reads; a number or keyword the party does not hold reads as 0 or "".

#include "game/windows/message_text.h"

class cParty;

class PartyTextSource : public MessageTextSource {
 public:
  explicit PartyTextSource(const cParty& party) : m_Party(party) {}
  int CommonVariable(int number) const override;
  std::string Keyword(int index) const override;

 private:
  const cParty& m_Party;
};
