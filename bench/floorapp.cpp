/*
 * The flag read in runFloorProgram goes into the canvas, whose paint handler then ends the event
 * loop that runFloorProgram waits in.
 */
#include "floorapp.h"

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

namespace {
class SolidWidget : public QWidget {
public:
    explicit SolidWidget(bool quitAfterPaint) : m_quitAfterPaint(quitAfterPaint) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(255, 0, 255));
        // Through a zero timer, so that the quit runs only after this paint event has returned.
        if (m_quitAfterPaint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool m_quitAfterPaint;
};
} // namespace

int runFloorProgram(int argc, char* argv[], void (*dress)(QWidget& canvas)) {
    QApplication app(argc, argv);
    const bool quitAfterPaint = QCoreApplication::arguments().contains("--quit-after-paint");
    QMainWindow window;
    auto* canvas = new SolidWidget(quitAfterPaint);
    // Before the window is shown: children added to an already visible parent would stay hidden.
    if (dress)
        dress(*canvas);
    window.setCentralWidget(canvas);
    window.showMaximized();
    return app.exec();
}
