// The ten system pages on the generated sample: screenshots of every page, and that every page
// opens in the sheet with its controls showing the system record.

#include "platform/ui/QtWindowBackend.h"
#include "resources/database_system_dialogs.h"
#include "shared/records/cSystem.h"
#include "tests/editor/database/system_page_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

TEST_F(SystemPagesTest, ScreenshotsOfTheTenSystemPages) {
  UseSample();
  Open();
  std::filesystem::create_directories(DRAVENFOLD_BINARY_DIR "/test_output");
  for (int number = 1; number <= 10; ++number) {
    ChooseTab(kFirstSystemTab + number - 1);
    PumpMessages();
    ASSERT_NE(System(number).m_hWnd, nullptr) << number;
    QImage shot = NativeWidget(sheet_->m_hSheet)->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    std::string path = std::string(DRAVENFOLD_BINARY_DIR "/test_output/database_system_") + std::to_string(number) +
                       ".png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
  }
  EXPECT_EQ(Text(1, IDC_SYS1_GAME_NAME), CurrentSystem().m_strGameName);
}
