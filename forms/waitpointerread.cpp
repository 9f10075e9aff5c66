#include "waitpointerread.h"

#include "desktop.h"
#include "mousepointer.h"

namespace {
class PointerWait : public WaitIndicator {
public:
    explicit PointerWait(QWidget* w) : m_w(w) {}
    void on() override { setMousePointer(m_w, MousePointer::Hourglass); }
    void off() override { setMousePointer(m_w, MousePointer::Arrow); }

private:
    QWidget* m_w;
};
} // namespace

ReadOutcome readWithWaitPointer(QWidget* window, const QString& path, PointTable& table) {
    PointerWait wait(window);
    return readdatafile(path, wait, table, [window](const QString& text) {
        desktop().showMessage(window, text, QStringLiteral("Kelvora"));
    });
}
