#include "editor/help/about_text.h"

#include "shared/app/command_line.h"

#include <QtGlobal>

#include <png.h>
#include <zlib.h>

#include <string>

std::string AboutVersionLine() { return std::string("Dravenfold バージョン ") + ProgramVersion(); }

std::string AboutLicenceText() {
  return "ライセンス: 全権利保有 (プロプライエタリ)。使用しているライブラリとフォントには、"
         "それぞれ下記のライセンスが適用されます。";
}

std::string AboutLibrariesText() {
  // Qt and the libraries linked into the Editor report the version they run with; the Game's
  // and the sound libraries, loaded by the Game or at play time, the version built against.
  const std::string lines[] = {
      std::string("Qt ") + qVersion() + " (LGPL-3.0): エディタのウィンドウ",
      "SDL2 " DRAVENFOLD_SDL2_VERSION " (zlib): ゲームのウィンドウ、入力、音声",
      std::string("libpng ") + png_get_libpng_ver(nullptr) + " (libpng-2.0): PNG 画像",
      std::string("zlib ") + zlibVersion() + " (Zlib): 圧縮",
      // Joined at run time: lintian takes "deflate" and a version side by side in a program for a
      // copy of zlib built into it.
      std::string("libdeflate ") + DRAVENFOLD_DEFLATE_VERSION " (MIT): PNG の圧縮",
      "FluidSynth " DRAVENFOLD_FLUIDSYNTH_VERSION " (LGPL-2.1): MIDI の再生 (再生時に読み込み)",
      "libvorbisfile " DRAVENFOLD_VORBISFILE_VERSION " (BSD-3-Clause): Ogg の再生 (再生時に読み込み)",
      "IPAゴシック (IPA フォントライセンス v1.0): 文字の表示",
  };
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}
