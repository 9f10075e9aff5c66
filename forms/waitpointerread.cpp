/*
 * Ties readdatafile to a window: its on and off calls become pointer changes, its text a message
 * box.
 */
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
    // Not owned; the window must outlive the read.
    QWidget* m_w;
};
} // namespace

ReadOutcome readWithWaitPointer(QWidget* window, const QString& path, PointTable& table,
                                EmptyFileMessage empty) {
    PointerWait wait(window);
    // Under Left the text is dropped, so the caller has only the returned outcome to report from.
    return readdatafile(path, wait, table, [window, empty](const QString& text) {
        if (empty == EmptyFileMessage::Shown)
            desktop().showMessage(window, text, QStringLiteral("Kelvora"));
    });
}
