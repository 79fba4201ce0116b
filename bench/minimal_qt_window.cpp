// The least a Qt 6 widget program does to put a window on screen: a QApplication and one 640 x
// 480 widget shown. Writes "first-paint <steady clock in microseconds>" once its first paint has
// been delivered and ends. The reference of the Editor's start-up benchmarks.
//
// With --menu-bar the widget stands in a main window under the Editor's menu titles, with a line
// in its status bar: the least a window with Japanese text does, whose fonts must be found
// (fontconfig's set-up, Qt's font database and font engines) before its first paint.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x20, 0x40, 0x60));
    if (m_bPainted) return;
    m_bPainted = true;
    // Runs once the paint in progress has been delivered, as the Editor's own mark does.
    QTimer::singleShot(0, [] {
      auto now =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
      std::printf("first-paint %lld\n", static_cast<long long>(now.count()));
      std::fflush(stdout);
      QApplication::quit();
    });
  }

 private:
  bool m_bPainted = false;
};

// The Editor's menu titles; UTF-8, as Qt takes them.
const char* const kMenuTitles[] = {u8"ファイル(&F)", u8"編集(&E)", u8"パレット(&P)",
                                   u8"ステージ(&S)", u8"プロジェクト(&J)", u8"テスト(&T)"};

}  // namespace

int main(int argc, char** argv) {
  const bool menuBar = argc > 1 && std::strcmp(argv[1], "--menu-bar") == 0;
  QApplication application(argc, argv);
  if (menuBar) {
    QMainWindow main;
    main.setCentralWidget(new Window);
    for (const char* title : kMenuTitles) main.menuBar()->addMenu(QString::fromUtf8(title));
    main.statusBar()->showMessage(QString::fromUtf8(u8"座標 (0,0)"));
    main.resize(640, 480);
    main.show();
    return application.exec();
  }
  Window window;
  window.resize(640, 480);
  window.show();
  return application.exec();
}
