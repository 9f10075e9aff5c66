#pragma once

#include <qcustomplot.h>

#include <QStringList>

// A title above or below the chart that always fits its width: a text too wide for one line
// wraps at blanks (or, in a word too long for a line, anywhere) onto a second line, and a
// text too long for two lines ends the second with an ellipsis. Only then is the title cut,
// and the view shows the whole text as its tooltip.
class ChartTitle : public QCPTextElement {
    Q_OBJECT
public:
    ChartTitle(QCustomPlot* plot, const QFont& font);

    // The lines shown at the chart's present width.
    QStringList lines() const;
    bool isCut() const;

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;
    QSize maximumOuterSizeHint() const override;

private:
    struct Fit {
        QString text;
        QFont font;
        int width = -1;
        QStringList lines;
        bool cut = false;
    };
    const Fit& fit() const;
    int lineHeight() const;

    // The last fit, kept until the text, the font or the width change: a long title is laid out
    // once, not at every step of a pan.
    mutable Fit m_fit;
};
