/*
 * Turns a message text into a surface that is rendered once and then blitted every frame. The
 * order matters: expand the control codes, measure the result, create a surface of that size,
 * render into it. Draw goes through these steps again only when an automatic text has changed, and
 * renders anew when the surface has lost its content. Measuring and drawing both use MessageFont,
 * so the size fits the glyphs.
 */
#include "game/windows/MessageWindow.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/text/Font.h"
#include "game/windows/message_text.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"

Font& MessageFont() { return g_Fonts[2]; }

void MessageWindow::Setup(const std::string& text, int anchor, int cellX, int cellY, int offsetX,
                          int offsetY, int follow, int duration, int frames, int aKey,
                          int autoUpdate, int frame, int fixed, int idUse, int id, int reuse,
                          const MessageTextSource& source) {
  m_strRawText = text;
  m_strText = text;
  m_Pos = ANCHORED_POSITION::Make(anchor, cellX, cellY, offsetX, offsetY, follow);
  m_nDuration = duration;
  m_bAutoUpdate = autoUpdate;
  m_bFrame = frame;
  m_bFixed = fixed;
  m_bIdUse = idUse;
  m_nId = id;
  m_bKeepInside = 1;
  m_pPicture = nullptr;
  ExpandMessageText(m_strText, source);
  CalcSize(m_bFixed, m_bFrame, m_strText, m_nWidth, m_nHeight);
  // Already in frames, unlike the time given to EventPicture::Setup, which is multiplied by 6
  // there.
  m_nRemaining = frames;
  m_bAKey = duration == kUntilStageEnds ? aKey : 0;
  if (!reuse) CreateSurface();
  Render();
}

void MessageWindow::CalcSize(int fixed, int frame, const std::string& text, int& width, int& height) {
  if (fixed) {
    width = kFixedMessageWidth;
    height = kFixedMessageHeight;
  } else {
    MessageFont().Measure(text.c_str(), width, height);
    // One dot on each side, matching the text's start at (1, 1) in Render: a text of 100 x 32
    // needs 102 x 34 before any frame.
    width += 2;
    height += 2;
  }
  if (frame) {
    width += 2 * kWindowMargin;
    height += kWindowMargin + kWindowMarginBelow;
  }
}

void MessageWindow::CalcPosition(const EVENT_VIEW& view, int& x, int& y) {
  m_Pos.Calc(m_nWidth, m_nHeight, view, x, y);
  if (m_bKeepInside) KeepInsideScreen(x, y, m_nWidth, m_nHeight);
}

bool MessageWindow::CreateSurface() {
  if (!m_pSurface) return false;
  DDReleaseSurface(m_pSurface);
  if (m_pParam) {
    m_pParam->szFileName = "E";
    m_pParam->nWidth = m_nWidth;
    m_pParam->nHeight = m_nHeight;
  }
  if (DDCreateSurface(m_pSurface, m_nWidth, m_nHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0) &&
      m_pSurface->lpDT)
    return true;
  DDReleaseSurface(m_pSurface);
  // An automatic text can bring a new attempt whenever its size changes, so the flag keeps the
  // report and the close request to one per window.
  if (!m_bSurfaceReported) {
    m_bSurfaceReported = true;
    WriteReport("message window: no surface of %d x %d; the window is not shown", m_nWidth,
                m_nHeight);
    PostCloseWindow(GetMainWindowHandle());
  }
  return false;
}

void MessageWindow::Render() {
  if (!HasSurface()) return;
  // The transparent colour clears a keyed surface to transparent pixels.
  DDClear(m_pSurface, lpDTCon ? lpDTCon->colKey : 0);
  Font& font = MessageFont();
  if (m_bFrame) {
    // The frame keeps the window margin clear of the text, as every window of the Game does.
    font.DrawBox(m_pSurface, 1, 1, m_nWidth - 2, m_nHeight - 2);
    font.DrawText(m_pSurface, 1 + kWindowMargin, 1 + kWindowMargin, m_strText.c_str());
  } else
    font.DrawText(m_pSurface, 1, 1, m_strText.c_str());
}

int MessageWindow::Draw(DD_SURFACE* target, const EVENT_VIEW& view) {
  if (m_bAKey && !view.bTerrainInfo) return 0;
  if (m_bAutoUpdate && view.pText) {
    // Expansion starts from the raw text, because m_strText no longer holds the control codes.
    std::string text = m_strRawText;
    ExpandMessageText(text, *view.pText);
    if (text != m_strText) {
      m_strText = text;
      int w = 0, h = 0;
      CalcSize(m_bFixed, m_bFrame, m_strText, w, h);
      bool resized = w != m_nWidth || h != m_nHeight;
      m_nWidth = w;
      m_nHeight = h;
      // A surface of the right size is kept and only its content is replaced, so Render follows in
      // both cases.
      if (resized) CreateSurface();
      Render();
    }
  }
  int x = 0, y = 0;
  CalcPosition(view, x, y);
  if (!HasSurface()) return 0;
  if (m_pSurface->bContentLost) {
    Render();
    m_pSurface->bContentLost = 0;
  }
  // An empty text blits nothing, not even its frame.
  if (!m_strText.empty()) DDBltFast(target, x, y, m_nWidth, m_nHeight, m_pSurface, 0, 0, 1);
  return 0;
}
