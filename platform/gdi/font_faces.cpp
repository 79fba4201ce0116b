/*
 * Turns a CP932 face name into an ordered list of font families to try. The name is decoded,
 * folded and trimmed, then tested against the groups from top to bottom. The first group with a
 * matching pattern supplies the whole answer, and a name that matches none goes ahead of the
 * default families.
 */
#include "platform/gdi/font_faces.h"

#include "platform/text/cp932.h"

#include <QRegularExpression>

namespace {

struct FaceGroup {
  // Names are folded before the comparison, so a pattern holding full-width letters or half-width
  // kana could not match.
  const char16_t* patterns;  // '|' separated, '*' wildcards, in folded form
  const char16_t* families;  // '|' separated
};

// First match wins, so the proportional and 'P' forms come before the plain ones.
const FaceGroup kGroups[] = {
    {u"MS Pゴシック|MS PGothic|MS UI Gothic|メイリオ|Meiryo*|HGPゴシック*|HG丸ゴシックM-PRO|HG*創英角*",
     u"IPAPGothic|Noto Sans CJK JP|VL PGothic"},
    {u"MS ゴシック|MS Gothic|HGゴシック*|HGSゴシック*|System|Terminal|FixedSys|Small Fonts|Marlett|"
     u"Wingdings*|Webdings|Symbol|MT Extra|InMusicSym|OCRB|Sydnie",
     u"IPAGothic|Noto Sans Mono CJK JP|VL Gothic"},
    {u"MS P明朝|MS PMincho|HGP*明朝*|HGP*教科書体|HGP*行書体", u"IPAPMincho|Noto Serif CJK JP"},
    {u"MS 明朝|MS Mincho|HG*明朝*|HG*教科書体|HG*行書体|HG正楷書体-PRO", u"IPAMincho|Noto Serif CJK JP"},
    {u"Arial*|Tahoma|Verdana|Segoe UI*|Microsoft Sans Serif|MS Sans Serif",
     u"Liberation Sans|DejaVu Sans|IPAPGothic"},
    {u"Times New Roman*|Georgia|Century*|MS Serif", u"Liberation Serif|DejaVu Serif|IPAPMincho"},
    {u"Courier New*|Courier|Consolas|Lucida Console", u"Liberation Mono|DejaVu Sans Mono|IPAGothic"},
    {u"Gulim*|Dotum*", u"Noto Sans CJK KR|IPAGothic"},
    {u"Batang*|Gungsuh*", u"Noto Serif CJK KR|IPAMincho"},
    {u"SimSun*|NSimSun", u"Noto Serif CJK SC|IPAMincho"},
    {u"SimHei", u"Noto Sans CJK SC|IPAGothic"},
    {u"MingLiU*|PMingLiU*", u"Noto Serif CJK TC|IPAMincho"},
};

const char16_t kDefaultFamilies[] = u"IPAGothic|Noto Sans Mono CJK JP|VL Gothic";

QStringList Split(const char16_t* text) { return QString::fromUtf16(text).split(u'|'); }

// The converted wildcard is anchored at both ends: "Arial*" takes "Arial Black", but "Tahoma" does
// not take "Tahoma Bold".
bool Matches(const QString& pattern, const QString& name) {
  QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                        QRegularExpression::CaseInsensitiveOption);
  return re.match(name).hasMatch();
}

}  // namespace

QStringList FontFamiliesForFace(std::string_view cp932Face) {
  // Compatibility folding (NFKC) makes full-width letters ASCII and half-width kana full-width. A
  // name of spaces alone is empty after trimming and gets the defaults.
  QString face = QString::fromStdU16String(Cp932ToUtf16(cp932Face)).normalized(QString::NormalizationForm_KC).trimmed();
  if (face.isEmpty()) return Split(kDefaultFamilies);
  for (const FaceGroup& group : kGroups) {
    for (const QString& pattern : Split(group.patterns))
      if (Matches(pattern, face)) return Split(group.families);
  }
  // An installed family of that name is used; otherwise the gothic fallback follows.
  QStringList families{face};
  // An unlisted "Foo" gives Foo, IPAGothic, Noto Sans Mono CJK JP, VL Gothic.
  families += Split(kDefaultFamilies);
  return families;
}
