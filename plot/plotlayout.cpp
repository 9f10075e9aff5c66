#include "plotlayout.h"

#include "twips.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

PlotLayout::PlotLayout(QWidget* chart, QWidget* titles, const QList<QWidget*>& panel)
    : m_chart{chart, chart->geometry()}, m_titles{titles, titles->geometry()},
      m_margin(twipsToPixels(120)) {
    QRect reach = m_chart.designed | m_titles.designed;
    const QBrush ground = chart->parentWidget()->palette().brush(QPalette::Window);
    for (QWidget* control : panel) {
        m_panel.append({control, control->geometry()});
        reach |= control->geometry();
        // A control whose background is the window's own colour is made opaque, which changes
        // none of its pixels: Qt then moves it by copying its pixels instead of painting it anew.
        if (control->backgroundRole() == QPalette::Window &&
            control->palette().brush(QPalette::Window) == ground)
            control->setAutoFillBackground(true);
    }
    m_reach = QSize(reach.right() + 1, reach.bottom() + 1);
}

void PlotLayout::fit(QSize window) {
    const QSize designed = m_reach + QSize(m_margin, m_margin);
    const int wider = std::max(0, window.width() - designed.width());
    const int taller = std::max(0, window.height() - designed.height());
    // The panel first: its pixels are copied to its new place before the chart's new size
    // makes any of them to be painted again.
    for (const Place& p : m_panel)
        p.control->setGeometry(p.designed.translated(wider, 0));
    m_chart.control->setGeometry(m_chart.designed.adjusted(0, 0, wider, taller));
    m_titles.control->setGeometry(m_titles.designed.adjusted(0, 0, wider, 0));
}
