/*
 * Looks values up in the referenced party on each call, so a changed value shows at the next
 * lookup.
 */
#include "game/windows/PartyTextSource.h"

#include "game/rules/party/cParty.h"

int PartyTextSource::CommonVariable(int number) const {
  const VECTOR_CLASS<int>& values = m_Party.m_CommonValues;
  // The sign test comes first: -1 cast to size_t would be a huge index.
  return number >= 0 && number < values.count() ? values[static_cast<std::size_t>(number)] : 0;
}

std::string PartyTextSource::Keyword(int index) const {
  const VECTOR_CLASS<std::string>& keywords = m_Party.m_Keywords;
  return index >= 0 && index < keywords.count() ? keywords[static_cast<std::size_t>(index)]
                                                : std::string();
}
