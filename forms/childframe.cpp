#include "childframe.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QWindowStateChangeEvent>

namespace {
// Turns down every request to maximize a fixed frame: the area maximizes the window it
// activates after a maximized one, whatever its frame.
class KeepUnmaximized : public QObject {
public:
    explicit KeepUnmaximized(QMdiSubWindow* frame) : QObject(frame), m_frame(frame) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        // Going back is swallowed too: the frame never saw the change.
        if (m_undoing)
            return true;
        if (!m_frame->isMaximized())
            return false;
        m_undoing = true;
        m_frame->setWindowState(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        m_undoing = false;
        return true;
    }

private:
    QMdiSubWindow* m_frame;
    bool m_undoing = false;
};

// The window at its place in the frame, at least as large as its controls reach, with scroll
// bars as soon as the frame is smaller than that. The window's controls keep their places. A
// window whose controls grow with it says how small it can be (its minimum size hint): what
// its grown controls reach must not keep it from shrinking again.
class WindowScroller : public QScrollArea {
public:
    explicit WindowScroller(QWidget* window) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(window);
        fitControls();
    }

    // The frame opens at the size the window asks for, as it would without the scroller.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(); }

protected:
    void showEvent(QShowEvent* event) override {
        fitControls();
        QScrollArea::showEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        fitControls();
        QScrollArea::resizeEvent(event);
    }
    // Closing the frame closes the window it holds, which may count itself as unloaded.
    void closeEvent(QCloseEvent* event) override {
        event->setAccepted(!widget() || widget()->close());
    }

private:
    void fitControls() {
        QWidget* window = widget();
        if (!window)
            return;
        if (const QSize least = window->minimumSizeHint(); least.isValid()) {
            window->setMinimumSize(least);
            return;
        }
        QRect reach;
        for (QObject* child : window->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow() && control->isVisibleTo(window))
                reach |= control->geometry();
        }
        window->setMinimumSize(reach.isValid() ? QSize(reach.right() + 1, reach.bottom() + 1)
                                               : QSize(0, 0));
    }
};
} // namespace

QMdiSubWindow* addChildFrame(QMdiArea* area, QWidget* window, Qt::WindowFlags flags) {
    auto* frame = new QMdiSubWindow(nullptr, flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) {
        frame->setWidget(new WindowScroller(window));
    } else {
        // A fixed frame keeps the size it is given, so it has nothing to scroll.
        frame->setWidget(window);
        frame->installEventFilter(new KeepUnmaximized(frame));
    }
    area->addSubWindow(frame);
    return frame;
}
