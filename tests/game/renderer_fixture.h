#pragma once
// A started renderer over a temporary project folder with a fresh report log, the transparent
// colour magenta, and helpers to write image files and read pixels back.

#include "game/render/DD_SURFACE.h"
#include "game/render/screen_tables.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

constexpr std::uint32_t kKey = 0xFFFF00FFu;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the renderer (SetUp does, with 32 bits in a window).
  bool Start(int colorBits, bool vsync, bool windowed);

  // Writes a file into the project folder; `path` uses the program's '\' separators.
  void WriteFile(const std::string& path, const std::string& bytes);
  // Loads a descriptor from an image file written as BMP (24 bits) under `path`.
  void LoadBmp(DD_SURFACE& sd, const std::string& path, int w, int h,
               const std::vector<std::uint32_t>& pixels, int colorKey = 1);

  // One file for every picture of the start-up list (96 x 48, odd rows as PNG, even ones as
  // BMP), except the entries named `skip`.
  void WriteStartupFiles(const std::string& skip = "");

  // A cleared descriptor released at the end of the test.
  DD_SURFACE& New();

  std::uint32_t Screen(int x, int y) const;
  static std::uint32_t Texel(const DD_SURFACE& sd, int x, int y);
  bool ReportHas(const std::string& line) const;

  std::unique_ptr<TempFolder> folder;
  std::unique_ptr<ReportCapture> report;
  DD_SURFACE images[kImageCount];
  std::deque<DD_SURFACE> owned;
};
