/*
 * Fills a fixed set of named records and hands them to the summary code as a set of pointers.
 * Tests look names up by index, so the order of the names in the constructor matters. MakeAction
 * builds the matching actions without checking that the slots suit the kind.
 */
#include "tests/editor/event/summary_fixture.h"

namespace {

template <class T>
void Name(VECTOR_CLASS<T>& list, std::vector<std::string> names) {
  list.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) list[i].m_strName = names[i];
}

}  // namespace

SummaryFixture::SummaryFixture() {
  Name(pictures, {"なし", "顔A"});
  Name(friends, {"", "アレス"});
  Name(lands, {"草原", "森"});
  Name(sounds, {"無音", "決定音"});
  Name(bgms, {"無し曲", "戦闘"});
  Name(skillLists, {"剣技"});
  // Needs the line above, which creates list 0.
  Name(skillLists[0].m_Skills, {"", "斬撃"});
  Name(commonVariables, {"", "所持金"});
}

ActionSummarySources SummaryFixture::Sources() const {
  ActionSummarySources sources;
  // The sources point into this fixture, so it must outlive them.
  sources.pictures = &pictures;
  sources.friends = &friends;
  sources.lands = &lands;
  sources.sounds = &sounds;
  sources.bgms = &bgms;
  sources.skillLists = &skillLists;
  sources.commonVariables = &commonVariables;
  return sources;
}

cEventAct MakeAction(int kind, std::vector<int> params, std::vector<std::string> texts) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_Params.assign(params.begin(), params.end());
  act.m_Texts.assign(texts.begin(), texts.end());
  return act;
}
