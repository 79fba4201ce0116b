/*
 * Points the help code at a manual built under the test's own root by changing three process-wide
 * settings: the locale variables, the installed data folder and the manual opener. The constructor
 * sets them and the destructor undoes them, so they hold just while the object lives. A separate
 * check builds a window's bar menus and examines the last one.
 */
#include "tests/editor/stage/fake_manual.h"

#include "editor/help/manual_launcher.h"
#include "platform/sys/program_files.h"
#include "platform/ui/menus.h"
#include "resources/help_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

FakeManual::FakeManual(const std::string& root, const std::vector<std::string>& pages) {
  // LC_ALL and LC_MESSAGES outrank LANG, so they are cleared before LANG names Japanese. A
  // variable that was unset is saved as "", which the destructor turns back into unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    m_savedLocale.emplace_back(name, value ? value : "");
    unsetenv(name);
  }
  setenv("LANG", "ja_JP.UTF-8", 1);
  const fs::path share = fs::path(root) / "prefix" / "share";
  folder = (share / "doc" / "dravenfold" / "manual").string();
  fs::create_directories(share / "dravenfold");
  fs::create_directories(fs::path(folder) / "ja");
  for (const std::string& page : pages) std::ofstream(fs::path(folder) / "ja" / page) << "<html></html>";
  OverrideInstalledDataFolder((share / "dravenfold").string());
  // The opener holds `this`, so the destructor must remove it before `opened` goes.
  SetManualOpener([this](const std::string& url) {
    opened.push_back(url);
    return true;
  });
}

FakeManual::~FakeManual() {
  SetManualOpener(nullptr);
  OverrideInstalledDataFolder("");
  for (const auto& [name, value] : m_savedLocale)
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
}

std::string FakeManual::Url(const std::string& pageAndAnchor) const {
  return "file://" + folder + "/ja/" + pageAndAnchor;
}

void ExpectHelpMenuLast(HWND window) {
  HMENU bar = GetMenu(window);
  ASSERT_NE(bar, nullptr);
  BuildBarMenus(window);
  const int last = GetMenuItemCount(bar) - 1;
  EXPECT_EQ(MenuItemText(bar, static_cast<UINT>(last), MF_BYPOSITION), "ヘルプ(&H)");
  HMENU help = GetSubMenu(bar, last);
  EXPECT_EQ(GetMenuItemID(help, 0), ID_HELP_MANUAL);
  EXPECT_EQ(GetMenuItemID(help, 1), ID_HELP_ABOUT);
}
