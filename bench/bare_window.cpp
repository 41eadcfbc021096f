// The yardstick of the start-up measurements: a bare Qt Widgets window of
// the main window's client size (285 x 240) that fills itself white, linked
// with Qt Widgets alone; with the argument "text" it also writes one line,
// so that it loads the font system as any window with text does. It runs
// until it is ended.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace {

class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool text) : text_(text) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(285, 240);
    setWindowTitle(QStringLiteral("Orbicula"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (text_) {
      p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
      p.drawText(4, 44, QStringLiteral("Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280"));
    }
  }

 private:
  bool text_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
  QApplication app(argc, argv);
  BareWindow window(text);
  window.show();
  return app.exec();
}
