#include "plotlayout.h"

#include "twips.h"

#include <QWidget>
#include <algorithm>

PlotLayout::PlotLayout(QWidget* chart, QWidget* titles, const QList<QWidget*>& panel)
    : m_chart{chart, chart->geometry()}, m_titles{titles, titles->geometry()},
      m_margin(twipsToPixels(120)) {
    QRect reach = m_chart.designed | m_titles.designed;
    for (QWidget* control : panel) {
        m_panel.append({control, control->geometry()});
        reach |= control->geometry();
    }
    m_reach = QSize(reach.right() + 1, reach.bottom() + 1);
}

void PlotLayout::fit(QSize window) {
    const QSize designed = m_reach + QSize(m_margin, m_margin);
    const int wider = std::max(0, window.width() - designed.width());
    const int taller = std::max(0, window.height() - designed.height());
    m_chart.control->setGeometry(m_chart.designed.adjusted(0, 0, wider, taller));
    m_titles.control->setGeometry(m_titles.designed.adjusted(0, 0, wider, 0));
    for (const Place& p : m_panel)
        p.control->setGeometry(p.designed.translated(wider, 0));
}
