// The Editor-only tool-bar members of the window base: buttons with the standard images or an
// image strip from a file, and their tool tips (the tool bar asks its parent for a tip).

#include "shared/window/WND_CLASS.h"

#include "editor/framework/TOOL_BUTTON.h"
#include "platform/core/message_queue.h"
#include "platform/fs/host_path.h"
#include "platform/gdi/gdi.h"
#include "platform/gfx/image_decode.h"
#include "platform/sys/program_files.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<HWND, int>, const char*>& Tips() {
  static std::map<std::pair<HWND, int>, const char*> tips;
  return tips;
}

void AddButtons(WND_CLASS& window, TOOL_BUTTON* buttons, int count) {
  SendMessageA(window.m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TOOL_BUTTON), 0);
  for (int i = 0; i < count; ++i) {
    SendMessageA(window.m_hToolBar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&buttons[i]));
    window.AddToolTip(buttons[i], -1);
  }
}

// The Editor's own pictures ("e_image\\...") come from the project folder, else from the files
// installed with the Editor, so a project without them still has its tool bars.
bool ReadEditorPicture(const char* file, std::vector<unsigned char>& bytes) {
  if (ReadWholeFile(file, bytes)) return true;
  const std::string installed = InstalledDataPath(ToHostPath(file));
  return !installed.empty() && ReadWholeFile(FromHostPath(installed), bytes);
}

// A 32-bit DIB section holding the decoded image; null on failure.
HBITMAP MakeStrip(const DecodedImage& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      pixels[(image.height - 1 - y) * image.width + x] = image.argb[static_cast<std::size_t>(y * image.width + x)];
  return bitmap;
}

}  // namespace

const char* FindToolTip(HWND toolbar, int id) {
  auto it = Tips().find({toolbar, id});
  return it == Tips().end() ? nullptr : it->second;
}

void WND_CLASS::AddToolTip(const TOOL_BUTTON& button, int) {
  if (!m_hToolBar || (button.button.fsStyle & TBSTYLE_SEP) || !button.lpszTip) return;
  Tips()[{m_hToolBar, button.button.idCommand}] = button.lpszTip;
}

void WND_CLASS::AddStdToolButtons(TOOL_BUTTON* buttons, int count) {
  if (!m_hToolBar || !buttons || count <= 0) return;
  TBADDBITMAP source{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  LRESULT first = SendMessageA(m_hToolBar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&source));
  if (first < 0) return;
  for (int i = 0; i < count; ++i)
    if (!(buttons[i].button.fsStyle & TBSTYLE_SEP)) buttons[i].button.iBitmap += static_cast<int>(first);
  AddButtons(*this, buttons, count);
}

void WND_CLASS::AddToolButtons(TOOL_BUTTON* buttons, int count, const char* bitmapFile) {
  if (!m_hToolBar || !buttons || count <= 0 || !bitmapFile) return;
  std::vector<unsigned char> bytes;
  DecodedImage image;
  if (!ReadEditorPicture(bitmapFile, bytes) || !DecodeBmp(bytes.data(), bytes.size(), image, nullptr)) return;
  if (image.width < count * kToolImageWidth || image.height < kToolImageHeight) return;
  HBITMAP strip = MakeStrip(image);
  if (!strip) return;
  TBADDBITMAP source{nullptr, reinterpret_cast<UINT_PTR>(strip)};
  LRESULT first = SendMessageA(m_hToolBar, TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&source));
  DeleteObject(strip);
  if (first < 0) return;
  for (int i = 0; i < count; ++i) buttons[i].button.iBitmap += static_cast<int>(first);
  AddButtons(*this, buttons, count);
}
