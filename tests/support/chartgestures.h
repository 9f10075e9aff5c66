#pragma once

// Real mouse, wheel and menu events on a chart's view, as the window system sends them, and
// what the tests read off the view.

#include "chartinteraction.h"
#include "chartview.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

inline QPoint pixelOf(const ChartView& view, double point, double value) {
    return QPoint(qRound(view.xAxis->coordToPixel(point)), qRound(view.yAxis->coordToPixel(value)));
}

// Control back in the event loop: queued replots run.
inline void settle() {
    QCoreApplication::processEvents();
}

// A notch of the wheel (120) or part of one, at a time of the window system's clock in ms.
inline void wheel(ChartView& view, QPoint at, int degreesTimesEight, quint64 timestamp = 0) {
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, degreesTimesEight),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(&view, &event);
    settle();
}

inline void drag(ChartView& view, Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint from,
                 QPoint to) {
    QTest::mousePress(&view, button, keys, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, button, keys, to);
    settle();
}

// As the window system sends it: press, release, double click, release.
inline void doubleClick(ChartView& view, QPoint at) {
    QTest::mousePress(&view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    settle();
}

// The action of the chart's context menu with that text, or none.
inline QAction* menuAction(ChartView& view, const QString& text) {
    for (QAction* a : view.interaction().menu().actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

inline void openContextMenu(ChartView& view, QContextMenuEvent::Reason reason, QPoint at) {
    QContextMenuEvent event(reason, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &event);
}

// A click of the left button, with Shift for cursor B.
inline void click(ChartView& view, QPoint at, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&view, Qt::LeftButton, keys, at);
    settle();
}

inline bool near(const QCPRange& a, const QCPRange& b, double tolerance) {
    return std::abs(a.lower - b.lower) <= tolerance && std::abs(a.upper - b.upper) <= tolerance;
}
