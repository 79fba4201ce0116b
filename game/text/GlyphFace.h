#pragma once
// A typeface at one pixel height, opened from the file fontconfig matches for a face name, with
// a Japanese Gothic face behind it for the characters the first face lacks. Renders one
// character at a time as an alpha coverage bitmap. Owned by its font.
// SDL_ttf and fontconfig are opened at run time by their sonames, on the helper thread of
// StartFontLookup, so that the program starts without them; a face cannot open without them.

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// One rendered character: the rectangle its text call occupies (advance x font height) and its
// coverage, row by row.
struct GLYPH_IMAGE {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<std::uint8_t> alpha;
};

class GlyphFace {
 public:
  GlyphFace() = default;
  ~GlyphFace();
  GlyphFace(const GlyphFace&) = delete;
  GlyphFace& operator=(const GlyphFace&) = delete;

  // `faceName` is CP932. False when neither the face nor the fallback could be opened.
  bool Open(const std::string& faceName, int pixelHeight);
  // Open, left to OpenWaitingFaces; a face that cannot be opened is reported then
  // ("Font Create Err (<faceName> <pixelHeight>)").
  void OpenLater(const std::string& faceName, int pixelHeight);
  void Close();
  bool IsOpen() const;
  // Open without waiting for the opening helper (the helper's own open).
  bool OpenWaiting(const std::string& faceName, int pixelHeight);

  // Renders the character given as UTF-32; false when no face has it or rendering failed.
  bool Render(std::uint32_t codepoint, GLYPH_IMAGE& image);
  // The rectangle of the character (what Render would give) without its pixels.
  bool Size(std::uint32_t codepoint, int& width, int& height);

 private:
  void CloseNow();
  TTF_Font* FaceFor(std::uint32_t codepoint) const;

  TTF_Font* m_primary = nullptr;
  TTF_Font* m_fallback = nullptr;
};

// The font file fontconfig picks for a UTF-8 family name preferring Japanese coverage; empty
// when fontconfig finds nothing. Each family is looked up once a run.
std::string MatchFontFile(const std::string& familyUtf8, int* faceIndex);

// Looks up the files of these faces (CP932) and of the fallback on a helper thread, fontconfig's
// own set-up first, while the caller goes on; the first Open waits for the helpers.
void StartFontLookup(const std::vector<std::string>& facesCp932);
// Waits for the helpers (shut-down, or a start that ends before any font opened).
void EndFontLookup();

// Opens the faces given to OpenLater on a helper thread while the caller goes on; every use of
// a face (and EndFontLookup) waits for it. Faces still waiting when one is used open then.
void OpenWaitingFaces();

// Decodes the CP932 character at `text` (`bytes` long) into UTF-32; 0 when it has no mapping.
std::uint32_t Cp932CharToCodepoint(const char* text, int bytes);
