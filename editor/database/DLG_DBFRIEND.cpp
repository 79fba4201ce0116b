/*
 * Sets up the friend page almost wholly by data: the base class gets the friend list, the control
 * numbers, the member that holds the learnable skills and the function that writes one entry's
 * row. Only the six recruiting and random switches are bound here.
 */
#include "editor/database/DLG_DBFRIEND.h"

#include "editor/database/chara_entry_texts.h"

namespace {

constexpr CHARA_PAGE_IDS kFriendIds{IDC_FRIEND_LIST,         IDC_FRIEND_NAME_FILE,   IDC_FRIEND_TIMING,
                                    IDC_FRIEND_TIMING_SPIN,  IDC_FRIEND_LEARN_LIST,  IDC_FRIEND_LEARN_INSERT,
                                    IDC_FRIEND_LEARN_EDIT,   IDC_FRIEND_LEARN_DELETE, IDD_LEARNSKILL,
                                    999};

void LearnRowText(std::string* out, int, cLearnSkill* entry) { *out += LearnSkillText(*entry); }

}  // namespace

DLG_DBFRIEND::DLG_DBFRIEND(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_CHARA_PAGE(resourceId, parent, registry, FriendList(), kFriendIds, &cFriend::m_LearnPlan, LearnRowText) {
  // Each check box writes straight into its field of m_Edit, so the base's handling of the edit
  // record covers these switches, and a new switch needs just one more pair in this list.
  for (const CHECK_PARAM<int>& check : {CHECK_PARAM<int>{IDC_FRIEND_SHOP, &m_Edit.m_bRecruitable},
                                        CHECK_PARAM<int>{IDC_FRIEND_HIRE_AGAIN, &m_Edit.m_bHireAgain},
                                        CHECK_PARAM<int>{IDC_FRIEND_NO_RELEASE, &m_Edit.m_bNoRelease},
                                        CHECK_PARAM<int>{IDC_FRIEND_RANDOM_SENSE, &m_Edit.m_bRandomSense},
                                        CHECK_PARAM<int>{IDC_FRIEND_RANDOM_SKILL, &m_Edit.m_bRandomSkill},
                                        CHECK_PARAM<int>{IDC_FRIEND_REGENERATE, &m_Edit.m_bRegenerate}})
    m_Checks.emplace_back(check);
}
