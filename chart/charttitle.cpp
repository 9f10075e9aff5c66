/*
 * Fits a title into the chart's width and draws it centred on at most two lines. The size hints
 * and the drawing all go through fit, which caches its result, so the height asked of the layout
 * matches the lines drawn. Titles of one line or none are left to the base class.
 */
#include "charttitle.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {
constexpr int maxLines = 2;

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}
} // namespace

ChartTitle::ChartTitle(QCustomPlot* plot, const QFont& font)
    : QCPTextElement(plot, QString(), font) {}

const ChartTitle::Fit& ChartTitle::fit() const {
    // The title spans the whole width of the chart.
    const int width =
        std::max(1, mParentPlot->viewport().width() - mMargins.left() - mMargins.right());
    // A computed width is at least 1, so the initial -1 never matches and the first call always
    // does the work.
    if (m_fit.width == width && m_fit.text == mText && m_fit.font == mFont)
        return m_fit;
    m_fit = Fit{mText, mFont, width, {}, false};
    const QFontMetrics metrics(mFont);
    if (mText.isEmpty() || metrics.horizontalAdvance(mText) <= width) {
        if (!mText.isEmpty())
            m_fit.lines << mText;
        return m_fit;
    }
    QTextLayout layout(mText, mFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0;
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lastStart = line.textStart();
        m_fit.lines << withoutTrailingBlanks(mText.mid(line.textStart(), line.textLength()));
    }
    // Text left over for a third line means that the title is cut.
    m_fit.cut = layout.createLine().isValid();
    layout.endLayout();
    // Elides all the text from the start of the second line, not just the wrapped piece, which
    // already fits and would get no ellipsis.
    if (m_fit.cut)
        m_fit.lines.back() = metrics.elidedText(mText.mid(lastStart), Qt::ElideRight, width);
    return m_fit;
}

QStringList ChartTitle::lines() const {
    return fit().lines;
}

bool ChartTitle::isCut() const {
    return fit().cut;
}

int ChartTitle::lineHeight() const {
    return QFontMetrics(mFont).height();
}

// A title that fits one line is laid out and drawn as any text element; a longer one asks
// for no width beyond the chart's, and for the height of its lines.
QSize ChartTitle::minimumOuterSizeHint() const {
    if (fit().lines.size() <= 1)
        return QCPTextElement::minimumOuterSizeHint();
    return QSize(mMargins.left() + mMargins.right(),
                 int(fit().lines.size()) * lineHeight() + mMargins.top() + mMargins.bottom());
}

QSize ChartTitle::maximumOuterSizeHint() const {
    if (fit().lines.size() <= 1)
        return QCPTextElement::maximumOuterSizeHint();
    // The greatest height equals the least, so the layout gives the title no spare height.
    return QSize(QWIDGETSIZE_MAX, minimumOuterSizeHint().height());
}

void ChartTitle::draw(QCPPainter* painter) {
    if (fit().lines.size() <= 1) {
        QCPTextElement::draw(painter);
        return;
    }
    // The same font that fit measured with; another could make the lines overrun the width.
    painter->setFont(mFont);
    painter->setPen(QPen(mTextColor));
    const int height = lineHeight();
    const QStringList& shown = fit().lines;
    for (qsizetype i = 0; i < shown.size(); ++i)
        painter->drawText(QRect(mRect.left(), mRect.top() + int(i) * height, mRect.width(), height),
                          Qt::AlignCenter | Qt::TextDontClip, shown[i]);
}
