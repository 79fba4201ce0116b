#include "game/text/GlyphFace.h"

#include "platform/sys/runtime_library.h"
#include "platform/text/cp932.h"
#include "shared/log/report_log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

#define DRAVENFOLD_TTF_FUNCTIONS(X)                                                                       \
  X(TTF_Init) X(TTF_OpenFontIndex) X(TTF_CloseFont) X(TTF_FontHeight) X(TTF_SetFontSize) X(TTF_SizeUTF8) \
  X(TTF_GlyphIsProvided32) X(TTF_RenderUTF8_Blended) X(TTF_GetFontHinting) X(TTF_SetFontHinting)
#define DRAVENFOLD_FONTCONFIG_FUNCTIONS(X)                                                                 \
  X(FcInit) X(FcFini) X(FcPatternCreate) X(FcPatternAddString) X(FcConfigSubstitute) X(FcDefaultSubstitute) \
  X(FcFontMatch) X(FcPatternGetString) X(FcPatternGetInteger) X(FcPatternDestroy)

struct TextFunctions {
#define DRAVENFOLD_TEXT_MEMBER(name) decltype(&::name) name = nullptr;
  DRAVENFOLD_TTF_FUNCTIONS(DRAVENFOLD_TEXT_MEMBER)
  DRAVENFOLD_FONTCONFIG_FUNCTIONS(DRAVENFOLD_TEXT_MEMBER)
#undef DRAVENFOLD_TEXT_MEMBER
};

// SDL_ttf and fontconfig, opened on the first call (the lookup helper's, as a rule) and kept for
// the program's life; null when either cannot be opened (reported once).
const TextFunctions* Text() {
  static auto* library = new RuntimeLibraryOnce<TextFunctions>([](TextFunctions& functions, std::string& failure) {
    TextFunctions found;
#define DRAVENFOLD_TEXT_SYMBOL(name) {#name, reinterpret_cast<void**>(&found.name)},
    const std::vector<RuntimeSymbol> ttf{DRAVENFOLD_TTF_FUNCTIONS(DRAVENFOLD_TEXT_SYMBOL)};
    const std::vector<RuntimeSymbol> fontconfig{DRAVENFOLD_FONTCONFIG_FUNCTIONS(DRAVENFOLD_TEXT_SYMBOL)};
#undef DRAVENFOLD_TEXT_SYMBOL
    if (!OpenRuntimeLibrary(DRAVENFOLD_SDL_TTF_SONAME, "the font library", ttf, failure) ||
        !OpenRuntimeLibrary(DRAVENFOLD_FONTCONFIG_SONAME, "the font configuration library", fontconfig, failure)) {
      WriteReport("%s; no text is drawn", failure.c_str());
      return false;
    }
    functions = found;
    return true;
  });
  std::string error;
  return library->Get(error);
}

// The face that holds the Japanese characters whatever face the project chose.
const char kFallbackFamily[] = "IPAGothic";

bool InitTtf() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    const TextFunctions* text = Text();
    ok = text && text->TTF_Init() == 0;
  });
  return ok;
}

// Opens `file` with the point size whose line height comes closest to `pixelHeight`.
TTF_Font* OpenAtHeight(const std::string& file, int index, int pixelHeight) {
  const TextFunctions* text = Text();
  if (!text || file.empty() || pixelHeight <= 0) return nullptr;
  TTF_Font* font = text->TTF_OpenFontIndex(file.c_str(), pixelHeight, index);
  if (!font) return nullptr;
  int height = text->TTF_FontHeight(font);
  if (height > 0 && height != pixelHeight) {
    int size = (pixelHeight * pixelHeight + height / 2) / height;
    if (size < 1) size = 1;
    text->TTF_SetFontSize(font, size);
    while (size > 1 && text->TTF_FontHeight(font) > pixelHeight) text->TTF_SetFontSize(font, --size);
  }
  return font;
}

std::string Utf8Of(std::uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

// Fontconfig's configuration lives until the program ends; its memory is given back then.
static void EndFontconfig() { Text()->FcFini(); }

static bool InitFontconfig() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    const TextFunctions* text = Text();
    ok = text && text->FcInit() != 0;
    if (ok) std::atexit(EndFontconfig);
  });
  return ok;
}

namespace {

struct FontMatch {
  std::string file;
  int index = 0;
};

// The answers so far by family: a run asks for the same one or two families for every font.
std::mutex gMatchLock;
std::map<std::string, FontMatch>& Matches() {
  static auto* matches = new std::map<std::string, FontMatch>();  // read until the program ends
  return *matches;
}

// The helper thread of StartFontLookup.
std::mutex gLookupLock;
std::vector<std::thread>& Lookups() {
  static auto* lookups = new std::vector<std::thread>();  // joined by EndFontLookup, never destroyed
  return *lookups;
}

FontMatch MatchFresh(const std::string& familyUtf8);

}  // namespace

std::string MatchFontFile(const std::string& familyUtf8, int* faceIndex) {
  {
    std::lock_guard<std::mutex> guard(gMatchLock);
    auto known = Matches().find(familyUtf8);
    if (known != Matches().end()) {
      if (faceIndex) *faceIndex = known->second.index;
      return known->second.file;
    }
  }
  FontMatch match = MatchFresh(familyUtf8);
  {
    std::lock_guard<std::mutex> guard(gMatchLock);
    Matches().emplace(familyUtf8, match);
  }
  if (faceIndex) *faceIndex = match.index;
  return match.file;
}

void StartFontLookup(const std::vector<std::string>& facesCp932) {
  std::vector<std::string> families;
  for (const std::string& face : facesCp932) families.push_back(Cp932ToUtf8(face));
  families.push_back(kFallbackFamily);
  std::lock_guard<std::mutex> guard(gLookupLock);
  try {
    Lookups().emplace_back([families] {
      Text();  // the libraries load here, beside the window's start
      for (const std::string& family : families) MatchFontFile(family, nullptr);
    });
  } catch (const std::system_error&) {
    // No helper: each font looks its face up when it opens.
  }
}

namespace {
void JoinLookups();
void WaitForFaces();
}  // namespace

void EndFontLookup() {
  WaitForFaces();
  JoinLookups();
}

namespace {

FontMatch MatchFresh(const std::string& familyUtf8) {
  FontMatch answer;
  if (!InitFontconfig()) return answer;
  const TextFunctions& fc = *Text();
  FcPattern* pattern = fc.FcPatternCreate();
  if (!pattern) return answer;
  if (!familyUtf8.empty())
    fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  fc.FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  fc.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fc.FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* path = nullptr;
    if (fc.FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      answer.file = reinterpret_cast<const char*>(path);
    int index = 0;
    if (fc.FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) answer.index = index;
    fc.FcPatternDestroy(match);
  }
  fc.FcPatternDestroy(pattern);
  return answer;
}

// Faces given to OpenLater and not yet taken by a helper.
struct WaitingFace {
  GlyphFace* face;
  std::string name;
  int pixelHeight;
};
std::mutex gWaitingLock;
std::vector<WaitingFace>& Waiting() {
  static auto* waiting = new std::vector<WaitingFace>();
  return *waiting;
}
// The helper of OpenWaitingFaces; set while it may run.
std::mutex gOpenerLock;
std::thread* gOpener = nullptr;
// Either is set while a face waits for its open: in Waiting(), or in the helper's hands.
std::atomic<bool> gFacesWaiting{false};
std::atomic<bool> gOpenerRunning{false};

// Joins the lookup helpers (not the opener).
void JoinLookups() {
  std::lock_guard<std::mutex> guard(gLookupLock);
  for (std::thread& lookup : Lookups()) lookup.join();
  Lookups().clear();
}

}  // namespace

namespace {

std::uint32_t ConvertCp932Char(const char* text, int bytes) {
  std::string utf8;
  if (!Cp932ToUtf8(std::string_view(text, static_cast<std::size_t>(bytes)), utf8) || utf8.empty())
    return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  if (p[0] < 0x80) return p[0];
  int extra = p[0] >= 0xF0 ? 3 : p[0] >= 0xE0 ? 2 : 1;
  if (static_cast<int>(utf8.size()) < extra + 1) return 0;
  std::uint32_t cp = p[0] & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) cp = (cp << 6) | (p[i] & 0x3F);
  return cp;
}

}  // namespace

std::uint32_t Cp932CharToCodepoint(const char* text, int bytes) {
  if (bytes < 1 || bytes > 2) return ConvertCp932Char(text, bytes);
  // Every frame of a scene converts the same characters again: each one is converted once per
  // thread and looked up after. A double-byte character's lead is 0x81 or above, so the two
  // kinds of key never meet.
  constexpr std::uint32_t kNotConverted = 0xFFFFFFFFu;
  thread_local std::vector<std::uint32_t> converted;
  if (converted.empty()) converted.assign(0x10000, kNotConverted);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  const std::size_t key = bytes == 1 ? p[0] : (static_cast<std::size_t>(p[0]) << 8) | p[1];
  if (converted[key] == kNotConverted) converted[key] = ConvertCp932Char(text, bytes);
  return converted[key];
}

GlyphFace::~GlyphFace() { Close(); }

namespace {

// Opens each face in `faces` (their owners wait in WaitForFaces), reporting the failures.
void OpenFaces(const std::vector<WaitingFace>& faces) {
  for (const WaitingFace& waiting : faces)
    if (!waiting.face->OpenWaiting(waiting.name, waiting.pixelHeight))
      WriteReportEC("Font Create Err (%s %d)", waiting.name.c_str(), waiting.pixelHeight);
}

std::vector<WaitingFace> TakeWaiting() {
  std::lock_guard<std::mutex> guard(gWaitingLock);
  std::vector<WaitingFace> faces;
  faces.swap(Waiting());
  gFacesWaiting = false;
  return faces;
}

// Any use of a face: the helper finished, and no face left waiting.
void WaitForFaces() {
  if (!gFacesWaiting && !gOpenerRunning) return;
  std::lock_guard<std::mutex> guard(gOpenerLock);
  if (gOpener) {
    gOpener->join();
    delete gOpener;
    gOpener = nullptr;
  }
  gOpenerRunning = false;
  if (gFacesWaiting) OpenFaces(TakeWaiting());
}

}  // namespace

void OpenWaitingFaces() {
  std::lock_guard<std::mutex> guard(gOpenerLock);
  if (gOpener) return;  // a face used now waits for the helper, then opens the others
  gOpenerRunning = true;
  std::vector<WaitingFace> faces = TakeWaiting();
  try {
    if (!faces.empty()) gOpener = new std::thread([faces] { OpenFaces(faces); });
  } catch (const std::system_error&) {
    OpenFaces(faces);
  }
  gOpenerRunning = gOpener != nullptr;
}

void GlyphFace::OpenLater(const std::string& faceName, int pixelHeight) {
  {
    std::lock_guard<std::mutex> guard(gWaitingLock);
    for (WaitingFace& waiting : Waiting())
      if (waiting.face == this) {
        waiting.name = faceName;
        waiting.pixelHeight = pixelHeight;
        return;
      }
  }
  if (gOpenerRunning) WaitForFaces();  // this face may be in the helper's hands
  CloseNow();
  std::lock_guard<std::mutex> guard(gWaitingLock);
  Waiting().push_back({this, faceName, pixelHeight});
  gFacesWaiting = true;
}

bool GlyphFace::IsOpen() const {
  WaitForFaces();
  return m_primary || m_fallback;
}

bool GlyphFace::Open(const std::string& faceName, int pixelHeight) {
  WaitForFaces();
  return OpenWaiting(faceName, pixelHeight);
}

bool GlyphFace::OpenWaiting(const std::string& faceName, int pixelHeight) {
  CloseNow();
  JoinLookups();
  if (!InitTtf()) return false;
  int index = 0;
  std::string file = MatchFontFile(Cp932ToUtf8(faceName), &index);
  m_primary = OpenAtHeight(file, index, pixelHeight);
  int fallbackIndex = 0;
  std::string fallback = MatchFontFile(kFallbackFamily, &fallbackIndex);
  if (fallback != file || fallbackIndex != index || !m_primary)
    m_fallback = OpenAtHeight(fallback, fallbackIndex, pixelHeight);
  return m_primary || m_fallback;
}

void GlyphFace::Close() {
  WaitForFaces();
  CloseNow();
}

void GlyphFace::CloseNow() {
  // Faces exist only once the library opened.
  if (m_primary) Text()->TTF_CloseFont(m_primary);
  if (m_fallback) Text()->TTF_CloseFont(m_fallback);
  m_primary = m_fallback = nullptr;
}

TTF_Font* GlyphFace::FaceFor(std::uint32_t codepoint) const {
  WaitForFaces();
  if (!m_primary && !m_fallback) return nullptr;
  const TextFunctions& text = *Text();
  if (m_primary && text.TTF_GlyphIsProvided32(m_primary, codepoint)) return m_primary;
  if (m_fallback && text.TTF_GlyphIsProvided32(m_fallback, codepoint)) return m_fallback;
  return m_primary ? m_primary : m_fallback;
}

bool GlyphFace::Size(std::uint32_t codepoint, int& width, int& height) {
  TTF_Font* font = FaceFor(codepoint);
  if (!font || codepoint == 0) return false;
  return Text()->TTF_SizeUTF8(font, Utf8Of(codepoint).c_str(), &width, &height) == 0;
}

namespace {

// The coverage of the character rendered with the face's hinting as it stands; false when
// rendering failed.
bool RenderCoverage(TTF_Font* font, std::uint32_t codepoint, GLYPH_IMAGE& image) {
  SDL_Surface* rendered =
      Text()->TTF_RenderUTF8_Blended(font, Utf8Of(codepoint).c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return false;
  image.nWidth = argb->w;
  image.nHeight = argb->h;
  image.alpha.assign(static_cast<std::size_t>(argb->w) * argb->h, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        static_cast<long>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      image.alpha[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

bool HasInk(const GLYPH_IMAGE& image) {
  return std::any_of(image.alpha.begin(), image.alpha.end(), [](std::uint8_t a) { return a != 0; });
}

}  // namespace

bool GlyphFace::Render(std::uint32_t codepoint, GLYPH_IMAGE& image) {
  TTF_Font* font = FaceFor(codepoint);
  if (!font || codepoint == 0) return false;
  if (!RenderCoverage(font, codepoint, image)) return false;
  if (HasInk(image)) return true;
  // The face's full hinting flattens a one-row stroke lying under the baseline ("_" at 16
  // dots) to nothing; the light hinting keeps it. A blank character stays blank either way.
  const TextFunctions& text = *Text();
  const int hinting = text.TTF_GetFontHinting(font);
  if (hinting == TTF_HINTING_LIGHT) return true;
  text.TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  GLYPH_IMAGE light;
  if (RenderCoverage(font, codepoint, light) && HasInk(light)) image = std::move(light);
  text.TTF_SetFontHinting(font, hinting);
  return true;
}
