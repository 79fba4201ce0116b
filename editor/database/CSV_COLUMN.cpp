/*
 * Describes the columns of the skill CSV file and moves values between a cSkill and its cells.
 * Each CSV_COLUMN holds a pointer to a skill member in a variant, and the getters and setters
 * visit it to pick the conversion at compile time. The value type steers the text form and the
 * variant steers the member access, so the two must agree for a column. BuildSkillCsvColumns fills
 * the table in file order, and SkillCsvColumns keeps one shared copy. The limits are only recorded
 * here: the Store methods do not apply them.
 */
#include "editor/database/CSV_COLUMN.h"

#include "shared/boxes/message_box.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace {

// Sorts out the alternatives that have no number, so that the numeric branches below are not
// compiled for them.
template <class M>
constexpr bool kIsTextOrNone = std::is_same_v<M, std::monostate> || std::is_same_v<M, std::string cSkill::*>;

bool ValidElement(const CsvIntElement& e) { return e.array != nullptr && e.index >= 0 && e.index < 9; }

// A double cut toward zero into the int range ("%d" of a bound).
int BoundToInt(double value) {
  // The negated comparison also catches NaN, which becomes 0. The lowest int is written as a
  // difference because 2147483648 does not fit an int literal.
  if (!(value > -2147483648.0)) return value != value ? 0 : -2147483647 - 1;
  // Casting a double outside the int range is undefined, so larger values stop at the limit: 3e9
  // gives 2147483647, while -2.7 reaches the cast and gives -2.
  if (value > 2147483647.0) return 2147483647;
  return static_cast<int>(value);
}

}  // namespace

std::string FormatCsvReal(double value, int decimals) {
  // Room for the longest finite value: a sign, 309 digits, the point and 30 decimals make 341
  // characters.
  char buffer[512];
  int precision = std::clamp(decimals, 0, 30);
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

void CSV_COLUMN::SetString(const char* caption, const char* comment, std::string cSkill::*field, int maxLength) {
  m_strCaption = caption;
  m_strComment = comment;
  m_nType = CSVVALUETYPE_STRING;
  m_dMin = m_dMax = 0;
  m_nDecimals = 0;
  m_nMaxLength = maxLength;
  m_Field = field;
  m_strRange = std::to_string(maxLength) + "文字まで";
}

void CSV_COLUMN::SetValue(const char* caption, const char* comment, CsvField field, int type, double min,
                          double max, int decimals) {
  m_strCaption = caption;
  m_strComment = comment;
  m_nType = type;
  m_dMin = min;
  m_dMax = max;
  m_nDecimals = decimals;
  m_nMaxLength = 0;
  m_Field = field;
  // IsRealType reads m_nType, so the type has to be set before this point. Real limits keep their
  // decimals: 0 to 999.99 with two decimals reads "0.00～999.99".
  if (IsRealType()) {
    m_strRange = FormatCsvReal(min, decimals) + "～" + FormatCsvReal(max, decimals);
  } else {
    m_strRange = std::to_string(BoundToInt(min)) + "～" + std::to_string(BoundToInt(max));
  }
  // Text and memo columns have setters of their own; the members are already filled when this is
  // reported.
  if (type == CSVVALUETYPE_STRING || type == CSVVALUETYPE_MEMO) {
    ECSP("不正な指定：CSVVALUETYPE_STRING || CSVVALUETYPE_MEMO");
  }
}

void CSV_COLUMN::SetMemo(const char* caption, const char* comment) {
  m_strCaption = caption;
  m_strComment = comment;
  m_strRange.clear();
  m_nType = CSVVALUETYPE_MEMO;
  m_dMin = m_dMax = 0;
  m_nDecimals = 0;
  m_nMaxLength = 0;
  m_Field = std::monostate{};
}

// Only integer members are read. A double or float member gives 0 here, as does an element with a
// null array or an index outside 0 to 8; real columns go through GetReal.
long long CSV_COLUMN::GetInteger(const cSkill& skill) const {
  return std::visit(
      [&](auto member) -> long long {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, CsvIntElement>) {
          return ValidElement(member) ? (skill.*member.array)[member.index] : 0;
        } else if constexpr (kIsTextOrNone<M>) {
          return 0;
        } else if constexpr (std::is_integral_v<std::remove_reference_t<decltype(skill.*member)>>) {
          return skill.*member;
        } else {
          return 0;
        }
      },
      m_Field);
}

// Unlike GetInteger, this reads integer and real members alike, widened to double.
double CSV_COLUMN::GetReal(const cSkill& skill) const {
  return std::visit(
      [&](auto member) -> double {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, CsvIntElement>) {
          return ValidElement(member) ? (skill.*member.array)[member.index] : 0;
        } else if constexpr (kIsTextOrNone<M>) {
          return 0;
        } else {
          return static_cast<double>(skill.*member);
        }
      },
      m_Field);
}

void CSV_COLUMN::StoreInteger(cSkill& skill, long long value) const {
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, CsvIntElement>) {
          if (ValidElement(member)) (skill.*member.array)[member.index] = static_cast<int>(value);
        } else if constexpr (!kIsTextOrNone<M>) {
          using T = std::remove_reference_t<decltype(skill.*member)>;
          // The cast keeps just what fits the member, without a range check: 300 stored in a BYTE
          // becomes 44. A real member takes the number converted.
          skill.*member = static_cast<T>(value);
        }
      },
      m_Field);
}

void CSV_COLUMN::StoreReal(cSkill& skill, double value) const {
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, CsvIntElement>) {
          if (ValidElement(member)) (skill.*member.array)[member.index] = BoundToInt(value);
        } else if constexpr (!kIsTextOrNone<M>) {
          using T = std::remove_reference_t<decltype(skill.*member)>;
          if constexpr (std::is_floating_point_v<T>) {
            skill.*member = static_cast<T>(value);
          } else {
            // Cut to the int range first, then narrowed to the member: 12.9 becomes 12, and NaN
            // becomes 0.
            skill.*member = static_cast<T>(BoundToInt(value));
          }
        }
      },
      m_Field);
}

void CSV_COLUMN::StoreText(cSkill& skill, const std::string& text) const {
  // get_if gives a pointer to the stored member pointer, hence the two stars; for any other kind
  // of field it is null and the text is dropped.
  if (auto member = std::get_if<std::string cSkill::*>(&m_Field)) skill.**member = text;
}

std::string CSV_COLUMN::FormatValue(const cSkill& skill) const {
  // The declared type decides here, not the field. An integer type on a real member would
  // therefore print 0, since GetInteger does not read reals.
  switch (m_nType) {
    case CSVVALUETYPE_STRING:
      if (auto member = std::get_if<std::string cSkill::*>(&m_Field)) return skill.**member;
      return std::string();
    case CSVVALUETYPE_INT:
    case CSVVALUETYPE_SHORT:
    case CSVVALUETYPE_CHAR:
    case CSVVALUETYPE_DWORD:
      return std::to_string(GetInteger(skill));
    case CSVVALUETYPE_UCHAR:
      return std::to_string(static_cast<unsigned>(GetInteger(skill)));
    case CSVVALUETYPE_DOUBLE:
      return FormatCsvReal(GetReal(skill), m_nDecimals);
    case CSVVALUETYPE_FLOAT:
      // Rounded to float precision first, so the digits shown are those a float can hold.
      return FormatCsvReal(static_cast<float>(GetReal(skill)), m_nDecimals);
    default:
      return std::string();
  }
}

// The order of the calls is the order of the columns: 21 single ones, nine for each of the two
// sub-effect tables, then scale, alpha and memo, 42 in all.
void BuildSkillCsvColumns(CsvColumns& columns) {
  // The returned reference is good only until the next add, which may reallocate the vector; each
  // call below uses it at once.
  auto add = [&columns]() -> CSV_COLUMN& { return columns.emplace_back(); };
  add().SetString("スキル名_d", "", &cSkill::m_strName, 8);
  add().SetString("説明_d", "", &cSkill::m_strHelp, 38);
  // The last argument, the decimals, has no effect on integer columns: both their range and their
  // cells are written as whole numbers.
  add().SetValue("値段_d", "0なら売却不可", &cSkill::m_nPrice, CSVVALUETYPE_INT, 0, 999999, 1);
  add().SetValue("最大所持数_d", "", &cSkill::m_nMaxStock, CSVVALUETYPE_INT, 0, 99, 1);
  add().SetValue("消費SP_d", "", &cSkill::m_nSPCost, CSVVALUETYPE_INT, 0, 999, 1);
  add().SetValue("回数制限_d", "", &cSkill::m_nUseLimit, CSVVALUETYPE_INT, 0, 99, 1);
  add().SetValue("必要センス_d", "", &cSkill::m_nNeedSense, CSVVALUETYPE_INT, 0, 99, 1);
  add().SetValue("習得確率(%)_d", "", &cSkill::m_nLearnRate, CSVVALUETYPE_INT, 0, 100, 1);
  add().SetValue("センスによる習得確率の補正（＋センス×N）_d", "", &cSkill::m_dLearnRateSense,
                 CSVVALUETYPE_DOUBLE, 0.0, 100.0, 1);
  add().SetValue("習得LV（最小）_d", "", &cSkill::m_nLearnLvMin, CSVVALUETYPE_INT, 0, 100, 1);
  add().SetValue("習得LV（最大）_d", "", &cSkill::m_nLearnLvMax, CSVVALUETYPE_INT, 0, 100, 1);
  add().SetValue("センスによる習得LVの補正（－センス×N）_d", "", &cSkill::m_dLearnLvSense,
                 CSVVALUETYPE_DOUBLE, 0.0, 100.0, 1);
  add().SetValue("ソート番号_d", "店用", &cSkill::m_dSortNumber, CSVVALUETYPE_DOUBLE, 0.00, 999.99, 2);
  add().SetValue("ランク（最小）_d", "", &cSkill::m_nRankMin, CSVVALUETYPE_INT, 0, 999, 1);
  add().SetValue("ランク（最大）_d", "", &cSkill::m_nRankMax, CSVVALUETYPE_INT, 0, 999, 1);
  add().SetValue("レアリティ_d", "", &cSkill::m_nRarity, CSVVALUETYPE_INT, 0, 100, 1);
  add().SetValue("属性値_d", "防具タイプのみ有効", &cSkill::m_nAttributeValue, CSVVALUETYPE_INT, -999, 999, 1);
  add().SetValue("命中率(%)_d", "", &cSkill::m_nHitRate, CSVVALUETYPE_INT, 0, 999, 1);
  add().SetValue("効果値_d", "", &cSkill::m_nEffectValue, CSVVALUETYPE_INT, -999999, 999999, 1);
  add().SetValue("ダメージ修正(%)_d", "", &cSkill::m_nDamageRate, CSVVALUETYPE_INT, 0, 999, 1);
  add().SetValue("必殺率(%)_d", "", &cSkill::m_nCriticalRate, CSVVALUETYPE_INT, 0, 999, 1);
  // The position of a name is the index into the sub-effect arrays, so reordering the names would
  // attach captions to other values.
  static const char* const kParams[9] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷"};
  for (int i = 0; i < 9; ++i) {
    std::string caption = std::string("A-") + kParams[i] + "_d";
    // The caption is copied into the column, so the local string may end with the loop pass. Only
    // the first column of the block carries the hint text.
    add().SetValue(caption.c_str(),
                   i == 0 ? "ここから「サブ効果A」枠。スキルの対象への追加効果（武器防具タイプなら自分）" : "",
                   CsvIntElement{&cSkill::m_nSubEffectA, i}, CSVVALUETYPE_INT, -999999, 999999, 1);
  }
  for (int i = 0; i < 9; ++i) {
    std::string caption = std::string("B-") + kParams[i] + "_d";
    add().SetValue(caption.c_str(), i == 0 ? "ここから「サブ効果B」枠。オート戦闘で「装備」時のみ上昇" : "",
                   CsvIntElement{&cSkill::m_nSubEffectB, i}, CSVVALUETYPE_INT, -999999, 999999, 1);
  }
  add().SetValue("拡大率(%)_d", "", &cSkill::m_nScale, CSVVALUETYPE_INT, 1, 900, 1);
  add().SetValue("透明度_d", "255で完全に不透明", &cSkill::m_nAlpha, CSVVALUETYPE_UCHAR, 0, 255, 1);
  add().SetMemo("Memo", "ただのメモ欄。ゲームにもエディターにも表示されない。");
}

const CsvColumns& SkillCsvColumns() {
  // Built once by the lambda at the first call; callers share the table by const reference for the
  // rest of the run.
  static const CsvColumns table = [] {
    CsvColumns columns;
    BuildSkillCsvColumns(columns);
    return columns;
  }();
  return table;
}
