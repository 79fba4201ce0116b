// The least a Qt 6 widget program does to put a window on screen: a QApplication and one 640 x
// 480 widget shown. Writes "first-paint <steady clock in microseconds>" once its first paint has
// been delivered and ends. The reference of the Editor's start-up benchmarks.

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Window window;
  window.resize(640, 480);
  window.show();
  return application.exec();
}
