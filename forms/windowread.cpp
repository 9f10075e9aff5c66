/*
 * Gives the reader two hooks into a window, a wait indicator and a message callback, and returns
 * its outcome unchanged.
 */
#include "windowread.h"

#include "desktop.h"
#include "twips.h"

namespace {
class PointerWait : public WaitIndicator {
public:
    explicit PointerWait(QWidget* w) : m_w(w) {}
    void on() override { setMousePointer(m_w, 11); }
    void off() override { setMousePointer(m_w, 1); }

private:
    QWidget* m_w;
};
} // namespace

ReadOutcome readDataFile(QWidget* window, const QString& path, PointTable& table) {
    // Lives on the stack, so it serves this one call only.
    PointerWait wait(window);
    return readdatafile(path, wait, table, [window](const QString& text) {
        desktop().showMessage(window, text, QStringLiteral("Kelvora"));
    });
}
