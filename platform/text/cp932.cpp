/*
 * Converts text between CP932, UTF-8 and UTF-16, with UTF-8 as the middle step: the UTF-16
 * functions decode and encode UTF-8 by hand and leave the CP932 side to iconv. Bad input does not
 * stop a conversion: Convert reports how far it came, its caller writes a replacement, skips one
 * character and starts again behind it. The bool results are false as soon as one replacement was
 * made.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace {

// One iconv descriptor per thread and direction; iconv state is not shareable between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` whole; answers false at the first byte sequence that cannot be converted and
  // leaves `consumed` at it, with what came before already appended to `out`.
  bool Convert(const char* in, std::size_t inLen, std::string& out, std::size_t& consumed) {
    // The descriptor is reused, so whatever state an earlier call left is reset first.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    std::size_t left = inLen;
    char buffer[1024];
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      std::size_t r = iconv(m_cd, &src, &left, &dst, &room);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      // E2BIG only says that buffer is full; it has been emptied into out, and the loop goes on
      // with the rest.
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        consumed = inLen - left;
        return false;
      }
    }
    consumed = inLen;
    return true;
  }

 private:
  iconv_t m_cd;
};

Converter& ToUtf8() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& FromUtf8() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// Answers 1 also for a continuation byte or an invalid lead, so that a caller skipping by it moves
// on.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// For example, U+30FB becomes E3 83 BB: the top 4 bits, then 6 and 6.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool IsDBCSLeadByte(unsigned char byte) {
  // The gap between the ranges holds the single-byte half-width katakana, 0xA1 to 0xDF.
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsDBCSTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

const char* CharNextA(const char* text) {
  if (*text == '\0') return text;
  // A lead byte right before the terminator counts alone, so the step never passes the '\0'.
  if (IsDBCSLeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0') return text + 2;
  return text + 1;
}

std::size_t CharByteLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (IsDBCSLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
      text[pos + 1] != '\0')
    return 2;
  return 1;
}

bool Cp932ToUtf8(std::string_view cp932, std::string& utf8) {
  utf8.clear();
  Converter& conv = ToUtf8();
  bool clean = true;
  std::size_t pos = 0;
  while (pos < cp932.size()) {
    std::size_t consumed = 0;
    if (conv.valid() && conv.Convert(cp932.data() + pos, cp932.size() - pos, utf8, consumed))
      break;
    // Replace the character that failed, whole, and go on after it.
    clean = false;
    pos += consumed;
    AppendUtf8(utf8, U'\u30FB');
    // Without a converter the whole rest becomes one replacement. Otherwise 'A' followed by a lone
    // 0x81 gives 'A' and one U+30FB: consumed is 1, and CharByteLength answers 1 for a lead byte
    // at the end.
    pos += conv.valid() ? CharByteLength(cp932, pos) : cp932.size() - pos;
  }
  return clean;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  Cp932ToUtf8(cp932, out);
  return out;
}

bool Utf8ToCp932(std::string_view utf8, std::string& cp932) {
  cp932.clear();
  Converter& conv = FromUtf8();
  bool clean = true;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t consumed = 0;
    if (conv.valid() && conv.Convert(utf8.data() + pos, utf8.size() - pos, cp932, consumed))
      break;
    clean = false;
    pos += consumed;
    cp932 += '?';
    // One '?' stands for a whole character, not for each of its bytes; the minimum below keeps a
    // sequence cut short from running past the end.
    std::size_t len = conv.valid() ? Utf8SequenceLength(static_cast<unsigned char>(utf8[pos]))
                                   : utf8.size() - pos;
    pos += std::min(len, utf8.size() - pos);
  }
  return clean;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  Utf8ToCp932(utf8, out);
  return out;
}

std::u16string Cp932ToUtf16(std::string_view cp932) {
  std::string utf8 = Cp932ToUtf8(cp932);
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    std::size_t len = std::min(Utf8SequenceLength(lead), utf8.size() - i);
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E3 83 BB gives 3,
    // then 0xC3, then 0x30FB.
    char32_t c = len == 1 ? lead : lead & (0x3F >> (len - 1));
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf16ToCp932(std::u16string_view utf16) {
  std::string utf8;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    // Only a high unit followed by a low one is joined; a lone half goes on as it is.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(utf8, c);
  }
  return Utf8ToCp932(utf8);
}
