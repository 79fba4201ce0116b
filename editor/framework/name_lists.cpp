/*
 * Builds combo texts from record tables, one line for each listed record. Both list makers replace
 * the content of `out` and let NameListLine join number and name. The template's body stays in
 * this source and is instantiated at the end.
 */
#include "editor/framework/name_lists.h"

#include "shared/records/cClass.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/util/text_util.h"

std::string NameListLine(int number, int width, const std::string& name, bool numbered) {
  if (!numbered) return name;
  std::string line;
  FormatZeroPadded(line, number, width);
  return line + " " + name;
}

// Line k stands for record start + k, a negative start counting as 0. With start 1, numberBase 0,
// width 3 and 4 records, the lines carry 001 to 003.
template <class T>
void MakeNameList(std::vector<std::string>& out, const VECTOR_CLASS<T>& records, const char* firstText, int start,
                  bool numbered, int width, int numberBase) {
  int count = records.count();
  if (start < 0) start = 0;
  out.assign(start < count ? static_cast<std::size_t>(count - start) : 0, std::string());
  for (int i = start; i < count; ++i) {
    std::string& line = out[static_cast<std::size_t>(i - start)];
    // The first text replaces the number too; the numbers after it do not shift.
    if (i == start && firstText) {
      line = firstText;
    } else {
      line = NameListLine(numberBase + i, width, records[static_cast<std::size_t>(i)].m_strName, numbered);
    }
  }
}

void MakeGValNameList(std::vector<std::string>& out, const VECTOR_CLASS<cGValInfo>& list) {
  out.clear();
  for (int i = 1; i < list.count(); ++i) out.push_back(NameListLine(i, 3, list[static_cast<std::size_t>(i)].m_strName, true));
}

// Other sources see only the template's declaration, so a further record type needs a line here or
// the program does not link.
#define DRAVENFOLD_NAME_LIST(T) \
  template void MakeNameList<T>(std::vector<std::string>&, const VECTOR_CLASS<T>&, const char*, int, bool, int, int);
DRAVENFOLD_NAME_LIST(cEnemy)
DRAVENFOLD_NAME_LIST(cSkillList)
DRAVENFOLD_NAME_LIST(cGroupPos)
DRAVENFOLD_NAME_LIST(cFriend)
DRAVENFOLD_NAME_LIST(cGValInfo)
DRAVENFOLD_NAME_LIST(cLand)
DRAVENFOLD_NAME_LIST(cEdSound)
DRAVENFOLD_NAME_LIST(cEdPicture)
DRAVENFOLD_NAME_LIST(cEdBgm)
DRAVENFOLD_NAME_LIST(cEdBack)
DRAVENFOLD_NAME_LIST(cClass)
DRAVENFOLD_NAME_LIST(cCompatiType)
#undef DRAVENFOLD_NAME_LIST
