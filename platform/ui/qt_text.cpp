/*
 * Converts between CP932 bytes and QString by way of UTF-16, with variants for titles and line
 * breaks, and copies CP932 text into fixed buffers.
 */
#include "platform/ui/qt_text.h"

#include "platform/text/cp932.h"

#include <cstring>

QString FromCp932(const std::string& text) {
  std::u16string wide = Cp932ToUtf16(text);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

QString TitleFromCp932(const std::string& text) {
  // Replaced after decoding, because 0x5C can also be the second byte of a CP932 character, as in
  // 表 (0x95 0x5C).
  return FromCp932(text).replace(QChar('\\'), QChar(0x00A5));
}

std::string ToCp932(const QString& text) {
  return Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}

QString FromCp932Lines(const std::string& text) {
  QString value = FromCp932(text);
  value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return value;
}

std::string ToCp932Lines(const QString& text) {
  QString value = text;
  // Paragraph separators become LF first, so that the next step gives them CR LF as well.
  value.replace(QChar(0x2029), QChar('\n'));
  value.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return ToCp932(value);
}

int CopyTextOut(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return 0;
  std::size_t length = 0;
  while (length < text.size()) {
    std::size_t step = CharByteLength(text, length);
    // One byte is kept for the terminator. With size 4, a one-byte and a two-byte character fit (3
    // bytes) and a further one is left out whole.
    if (step == 0 || length + step > size - 1) break;
    length += step;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}
