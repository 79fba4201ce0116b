// The control codes of message texts: common variables with their options, keywords in any
// letter case, codes that stay as typed, and texts that end inside a code or a character.

#include "game/windows/message_text.h"

#include "game/rules/party/cParty.h"
#include "game/windows/PartyTextSource.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class Party : public MessageTextSource {
 public:
  int CommonVariable(int number) const override {
    auto it = variables.find(number);
    return it == variables.end() ? 0 : it->second;
  }
  std::string Keyword(int index) const override { return keywords[index]; }
  std::map<int, int> variables{{1, 7}, {2, -5}, {3, 12345}, {999, 42}, {1000, 99}, {0, 98}};
  std::string keywords[11] = {"", "", "", "ファイア", "#C1", "アレス", "", "", "", "", "3"};
};

struct Case {
  const char* in;
  const char* out;
};

TEST(MessageText, CodesExpand) {
  const Case cases[] = {
      {"HP#C1_3z.", "HP007"},
      {"#C1_3", "  7"},
      {"#C1_3zp.", "+007"},
      {"#c1_Z3P", "+007"},
      {"#C2_3", "-  5"},
      {"#C3", "12345"},
      {"#C3_2z", "12345"},          // a width below the digits keeps them all
      {"#C999.", "42"},
      {"#C1x.", "7"},               // letters of a variable code are taken and ignored
      {"#C1#C1", "77"},             // scanning goes on after the inserted text
      {"#C1_3z.HP", "007HP"},
      {"[#leader.]", "[アレス]"},
      {"#Leader", "アレス"},
      {"#SKILLを使った", "ファイアを使った"},  // a double-byte character ends the code
      {"#TURN2", "32"},             // a digit ends a keyword without being taken
      {"[#BEFORE.]", "[]"},          // an empty value removes the code
      {"#CHARA.", "#C1"},           // values are not scanned again
      {"表#C1.", "表7"},             // 表 is 0x95 0x5C: stepped over whole
  };
  Party party;
  for (const Case& c : cases) {
    std::string text = c.in;
    ExpandMessageText(text, party);
    EXPECT_EQ(text, c.out) << "input " << c.in;
  }
}

TEST(MessageText, UnknownAndOutOfRangeCodesStayAsTyped) {
  const char* const kept[] = {
      "#C0.", "#C1000.", "#C99999999999999.", "#LEADERX", "#UNKNOWN.", "#P12.", "#p3",
      "#", "a#", "#.", "#_1", "# LEADER", "##",
  };
  Party party;
  for (const char* in : kept) {
    std::string text = in;
    ExpandMessageText(text, party);
    EXPECT_EQ(text, in);
  }
}

TEST(MessageText, CodesCutAtTheEndOfTheText) {
  const Case cases[] = {
      {"#C1_", "7"},
      {"#C1_3", "  7"},
      {"#C", "#C"},
      {"#LEAD", "#LEAD"},
      {"#LEADER", "アレス"},
      {"x#", "x#"},
  };
  Party party;
  for (const Case& c : cases) {
    std::string text = c.in;
    ExpandMessageText(text, party);
    EXPECT_EQ(text, c.out) << "input " << c.in;
  }
}

TEST(MessageText, LeadByteAtTheEndIsNotSteppedPast) {
  Party party;
  // Texts whose last byte is a lead byte: inside a code, after one, and alone. The copies end
  // exactly at the lead byte (no terminator within the string's own bytes after it).
  const std::string leads[] = {std::string("#LEADER") + '\x82', std::string("#C1") + '\x82',
                               std::string("ab") + '\x82', std::string("#") + '\x82',
                               std::string(1, '\x82')};
  const std::string expected[] = {std::string("アレス") + '\x82', std::string("7") + '\x82',
                                  std::string("ab") + '\x82', std::string("#") + '\x82',
                                  std::string(1, '\x82')};
  for (std::size_t i = 0; i < std::size(leads); ++i) {
    std::string text = leads[i];
    ExpandMessageText(text, party);
    EXPECT_EQ(text, expected[i]) << i;
  }
}

// The party record answers the codes; numbers and keywords it does not hold read as 0 and "".
TEST(MessageText, ThePartyRecordAnswersTheCodes) {
  cParty party;
  party.m_CommonValues.assign(10, 0);
  party.m_CommonValues[3] = 250;
  party.m_Keywords.assign(11, std::string());
  party.m_Keywords[5] = "アレス";
  PartyTextSource source(party);
  std::string text = "#LEADER.の所持金は#C3_5.、#C9.と#C500.";
  ExpandMessageText(text, source);
  EXPECT_EQ(text, "アレスの所持金は  250、0と0");
  party.m_Keywords.clear();
  text = "[#TURN.]";
  ExpandMessageText(text, source);
  EXPECT_EQ(text, "[]");
}

}  // namespace
