// Baseline for the start-up and memory figures: a Qt Widgets program that shows a maximized
// main window painted in one solid colour (#ff00ff, which nothing else on the bench screen
// has) and does nothing else. With --quit-after-paint it ends once that first paint is done,
// so that its peak memory can be taken.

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
        if (m_quitAfterPaint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool m_quitAfterPaint;
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool quitAfterPaint = QCoreApplication::arguments().contains("--quit-after-paint");
    QMainWindow window;
    window.setCentralWidget(new SolidWidget(quitAfterPaint));
    window.showMaximized();
    return app.exec();
}
