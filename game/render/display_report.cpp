/*
 * Appends the display section to a report log that already exists: mode and colour depth, then
 * texture memory, then a block for each adapter with its limits and, on request, a table of format
 * checks. WriteDisplayReport opens and closes the file; WriteDxDiagReport only writes into the one
 * it is given. The checks use the running device's type and back buffer format, so those lines
 * need a started renderer. The driver interface version is worked out separately and is not part
 * of the written lines.
 */
#include "game/render/display_report.h"

#include "game/render/DD_CONTEXT.h"
#include "platform/fs/host_path.h"
#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/log/report_log.h"

#include <cctype>

namespace {

// The system information the drawing layer reports in place of a diagnostics provider.
const char* const kSystemVersionText = "gfx software device 9";
const char* const kDdiVersionText = "9";

// Lines end in CR LF, as every line of the report log.
const char* const kEol = "\r\n";

// Only D3D_OK earns the circle. Another success code, such as D3DOK_NOAUTOGEN for the mipmap row,
// ends at the dash with the remaining errors.
const char* FormatMark(HRESULT hr) {
  if (hr == D3D_OK) return "○ ";
  if (hr == D3DERR_NOTAVAILABLE) return "× ";
  if (hr == D3DERR_INVALIDCALL) return "？ ";
  return "－ ";
}

// The capability names are written only when their bit is set, so a missing line means that the
// adapter does not report it.
void WriteCapabilities(std::FILE* f, const D3DCAPS9& caps) {
  std::fprintf(f, "TextureMaxSize : (%d,%d)%s", static_cast<int>(caps.MaxTextureWidth),
               static_cast<int>(caps.MaxTextureHeight), kEol);
  std::fprintf(f, "TextureMaxBlend : (%d,%d)%s", static_cast<int>(caps.MaxTextureBlendStages),
               static_cast<int>(caps.MaxSimultaneousTextures), kEol);
  if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD)
    std::fprintf(f, "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD%s", kEol);
  if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) std::fprintf(f, "D3DPTEXTURECAPS_POW2%s", kEol);
  if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
    std::fprintf(f, "D3DPTEXTURECAPS_SQUAREONLY%s", kEol);
  if (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) std::fprintf(f, "D3DCAPS2_DYNAMICTEXTURES%s", kEol);
}

void WriteFormatTable(std::FILE* f, UINT adapter) {
  struct Row {
    const char* name;
    DWORD usage;
  };
  static const Row kRows[] = {
      {"AU", D3DUSAGE_AUTOGENMIPMAP}, {"DE", D3DUSAGE_DEPTHSTENCIL}, {"DM", D3DUSAGE_DMAP},
      {"DO", D3DUSAGE_DONOTCLIP},     {"DY", D3DUSAGE_DYNAMIC},      {"NP", D3DUSAGE_NPATCHES},
      {"PO", D3DUSAGE_POINTS},        {"RT", D3DUSAGE_RTPATCHES},    {"RE", D3DUSAGE_RENDERTARGET},
      {"SO", D3DUSAGE_SOFTWAREPROCESSING}, {"WR", D3DUSAGE_WRITEONLY}};
  // The back buffer format stands for both the display format and the format under test, so the
  // table speaks for the current screen format only.
  D3DFORMAT format = lpDTCon->fmtBackBuffer;
  for (const Row& row : kRows) {
    HRESULT su = g_DD.lpD3D->CheckDeviceFormat(adapter, lpDTCon->dwDevType, format, row.usage,
                                               D3DRTYPE_SURFACE, format);
    HRESULT te = g_DD.lpD3D->CheckDeviceFormat(adapter, lpDTCon->dwDevType, format, row.usage,
                                               D3DRTYPE_TEXTURE, format);
    // A row that works as a surface but not as a texture reads "DY-SU○ DY-TE× ".
    std::fprintf(f, "%s-SU%s%s-TE%s%s", row.name, FormatMark(su), row.name, FormatMark(te), kEol);
  }
}

}  // namespace

// "12.3" gives 12, while "x", "0" and an empty text give 99999. The loop stops once the value
// reaches 100000, so it never exceeds 999999 and a long row of digits cannot overflow the int.
int ParseDdiVersion(const std::string& text) {
  int value = 0;
  std::size_t i = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000; ++i)
    value = value * 10 + (text[i] - '0');
  return (i == 0 || value == 0) ? 99999 : value;
}

int GetDdiVersion() {
  if (IsOsVersionAtLeast(6, 0)) return 9;
  return ParseDdiVersion(kDdiVersionText);
}

bool WriteDxDiagReport(std::FILE* f, int formatTable) {
  if (!f || !lpDTCon || !lpDevice || !g_DD.lpD3D) return false;
  std::fprintf(f, "%.100s%s", kSystemVersionText, kEol);
  // The device answers in bytes; 268435456 is written as 256MB.
  std::fprintf(f, "TextureMem : %dMB%s",
               static_cast<int>(lpDevice->GetAvailableTextureMem() / 1048576u), kEol);
  for (UINT i = 0; i < g_DD.lpD3D->GetAdapterCount(); ++i) {
    std::fprintf(f, "---デバイス%d%s", static_cast<int>(i), kEol);
    D3DADAPTER_IDENTIFIER9 id{};
    // An adapter that does not answer keeps its heading and just lacks these lines.
    if (SUCCEEDED(g_DD.lpD3D->GetAdapterIdentifier(i, 0, &id))) {
      std::fprintf(f, "Description : %s%s", id.Description, kEol);
      std::fprintf(f, "Driver : %s %d%s", id.Driver, static_cast<int>(id.DriverVersion & 0xFFFFFFFF),
                   kEol);
    }
    D3DCAPS9 caps{};
    if (SUCCEEDED(g_DD.lpD3D->GetDeviceCaps(i, lpDTCon->dwDevType, &caps))) WriteCapabilities(f, caps);
    if (formatTable) WriteFormatTable(f, i);
  }
  return true;
}

bool WriteDisplayReport(int formatTable) {
  std::string name = ReportFileName();
  if (name.empty()) return false;
  // "rb+" keeps the contents and fails when the file does not exist, and binary mode leaves the CR
  // LF endings as they are. Writing would start at the beginning without the seek that follows.
  std::FILE* f = std::fopen(ToHostPath(name).c_str(), "rb+");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  std::fprintf(f, "%s%s", g_DD.bWindowed ? "Mode : Window" : "Mode : Fullscreen", kEol);
  std::fprintf(f, "Bpp : %d%s", g_DD.nColorBits, kEol);
  // The answer is not passed on: with no renderer the report still counts as written, with mode
  // and depth only.
  WriteDxDiagReport(f, formatTable);
  std::fclose(f);
  return true;
}
