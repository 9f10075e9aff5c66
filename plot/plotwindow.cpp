#include "plotwindow.h"

#include "chart.h"
#include "chartview.h"
#include "failure.h"
#include "failureguard.h"
#include "filefollower.h"
#include "module1.h"
#include "numbers.h"
#include "panelnumber.h"
#include "pictureactions.h"
#include "resourceimage.h"
#include "statusline.h"
#include "twips.h"
#include "windowfont.h"
#include "windowstyle.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
using P = ChartProperty;

QLabel* caption(const QString& text, QWidget* container, double left, double top, double width,
                double height) {
    auto* label = new QLabel(text, container);
    placeTwips(label, left, top, width, height);
    label->adjustSize(); // captions size themselves to their text
    return label;
}

QLineEdit* box(QWidget* container, double left, double top, double width, double height) {
    auto* edit = new QLineEdit(container);
    placeTwips(edit, left, top, width, height);
    return edit;
}

// A box whose text does not fit its variable, or is more than a number, says so in place (the
// failure's name, or what it is read as) and loses the mark once it holds a number again.
void markBox(QLineEdit* edit, const QString& failure) {
    edit->setToolTip(failure);
    if (!failure.isEmpty()) {
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffc8c8; }"));
    } else if (!edit->styleSheet().isEmpty()) {
        // Dropping a style sheet leaves the application's font set on the box: give it back
        // its window's face.
        edit->setStyleSheet(QString());
        edit->setFont(QFont());
    }
}

std::int16_t addInt16(std::int16_t a, std::int16_t b) {
    const int sum = int(a) + int(b);
    if (sum < -32768 || sum > 32767)
        throw Failure::overflow();
    return std::int16_t(sum);
}

// The label of counter value v: 7 significant digits, read back and shown with one decimal.
QString labelText(float v) {
    return formatPattern(Val(singleToText(v)), u"0.0");
}
} // namespace

Form1::Form1() {
    setWindowTitle(QStringLiteral("Kelvora"));
    setWindowIcon(programIcon());

    // "MS Sans Serif" is asked for; where it is missing, Liberation Sans (Arial's metric twin)
    // keeps the captions about as wide as the layout expects, else any sans-serif face.
    setFont(windowFont(Face::MsSansSerif, 9.75, true));
    setColours(this, windowGrey);

    Frame1 = new QGroupBox(QStringLiteral("Titles"), this);
    placeTwips(Frame1, 120, 120, 8655, 1095);
    Label9 = caption(QStringLiteral("Bottom Title:"), Frame1, 240, 525, 1320, 240);
    Text9 = box(Frame1, 1680, 480, 2655, 375);
    Label10 = caption(QStringLiteral("Plot Title:"), Frame1, 4440, 525, 1005, 240);
    Text10 = box(Frame1, 5520, 480, 2895, 375);

    Graph1 = new Chart(this);
    placeTwips(Graph1, 120, 1320, 8655, 6135);

    Frame2 = new QGroupBox(QStringLiteral("Axis"), this);
    placeTwips(Frame2, 8880, 120, 2415, 3735);
    Label1 = caption(QStringLiteral("X Axis From:"), Frame2, 120, 285, 1290, 240);
    Text1 = box(Frame2, 1440, 240, 855, 375);
    Label2 = caption(QStringLiteral("To:"), Frame2, 960, 660, 360, 240);
    Text2 = box(Frame2, 1440, 615, 855, 375);
    Label3 = caption(QStringLiteral("Step:"), Frame2, 720, 1020, 555, 240);
    Text3 = box(Frame2, 1440, 990, 855, 375);
    Label4 = caption(QStringLiteral("Ticks per:"), Frame2, 240, 1395, 1050, 240);
    Text4 = box(Frame2, 1440, 1365, 615, 375);
    Label6 = caption(QStringLiteral("Y Axis From:"), Frame2, 120, 2085, 1305, 240);
    Text6 = box(Frame2, 1440, 2040, 855, 375);
    Label7 = caption(QStringLiteral("To:"), Frame2, 960, 2460, 360, 240);
    Text7 = box(Frame2, 1440, 2415, 855, 375);
    Label8 = caption(QStringLiteral("Step:"), Frame2, 720, 2820, 555, 240);
    Text8 = box(Frame2, 1440, 2790, 855, 375);
    Label5 = caption(QStringLiteral("Ticks per:"), Frame2, 240, 3195, 1050, 240);
    Text5 = box(Frame2, 1440, 3165, 615, 375);
    Label8->setEnabled(false);
    Text8->setEnabled(false);
    nameBoxes();

    Command1 = new QPushButton(QStringLiteral("Show Graph"), this);
    placeTwips(Command1, 8880, 4080, 1815, 495);
    setInitialFocus(Command1);
    setDefaultButton(Command1);
    m_layout.emplace(Graph1, Frame1, QList<QWidget*>{Frame2, Command1});

    onEvent(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    onEvent(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    onEvent(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    onEvent(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
    onEvent(Text5, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
    onEvent(Text6, &QLineEdit::textChanged, this, [this] { Text6_Change(); });
    onEvent(Text7, &QLineEdit::textChanged, this, [this] { Text7_Change(); });
    onEvent(Text9, &QLineEdit::textChanged, this, [this] { Text9_Change(); });
    onEvent(Text10, &QLineEdit::textChanged, this, [this] { Text10_Change(); });
    onEvent(Command1, &QPushButton::clicked, this, [this] {
        Command1_Click();
        tellOutside();
    });
    createReload();
    createFollowing();
    createFit();
    // Ctrl+P prints the chart from anywhere in the window, not only from the chart.
    addAction(Graph1->view().pictureActions().printAction());
}

// Each box takes its caption as its name, with its axis where the captions repeat; the caption
// is its buddy, which ties the two for assistive tools.
void Form1::nameBoxes() {
    const std::pair<QLabel*, QLineEdit*> titles[] = {{Label9, Text9}, {Label10, Text10}};
    const std::pair<QLabel*, QLineEdit*> axes[] = {
        {Label1, Text1}, {Label2, Text2}, {Label3, Text3}, {Label4, Text4},
        {Label6, Text6}, {Label7, Text7}, {Label8, Text8}, {Label5, Text5}};
    const auto caption = [](const QLabel* label) {
        QString text = label->text();
        if (text.endsWith(u':'))
            text.chop(1);
        return text;
    };
    for (const auto& [label, edit] : titles) {
        label->setBuddy(edit);
        edit->setAccessibleName(caption(label));
    }
    for (std::size_t i = 0; i < std::size(axes); ++i) {
        const auto& [label, edit] = axes[i];
        label->setBuddy(edit);
        const QString text = caption(label);
        const QString axis = i < 4 ? QStringLiteral("X Axis") : QStringLiteral("Y Axis");
        edit->setAccessibleName(text.startsWith(axis) ? text : axis + u' ' + text);
    }
}

void Form1::Form_Load() {
    // The restored place; the window opens maximized.
    setLeft(60);
    setTop(405);
    setWidth(4680);
    setHeight(3135);

    Text1->setText(formatPattern(0, u"0.0"));
    Text2->setText(formatPattern(2, u"0.0"));
    Text3->setText(plainNumberText(0.2));
    Text4->setText(QString::number(2));
    Text6->setText(formatPattern(-40, u"0.0"));
    Text7->setText(formatPattern(80, u"0.0"));
    Text5->setText(QString::number(4));
    Text9->setText(QString());
    Text10->setText(QStringLiteral("Kelvora"));
    plottitle = QStringLiteral("Kelvora");
    bottomtitle = QString();
    yfrom = -40;
    // Just above 2, so that the label loop still reaches 2.0 after ten Single steps of 0.2.
    xto = 2.01f;
    yto = 80;
    yticks = 4;

    configureChart();
    updateReload();
}

void Form1::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Its controls stand anchored at its top left on a ground of one colour: at a resize Qt keeps
    // what is painted where nothing changed and paints only what moved, grew or came into view.
    // Qt notes such a widget in the window it is in when the attribute is set, and the plot
    // window is in its frame's window only once shown.
    setAttribute(Qt::WA_StaticContents, false);
    setAttribute(Qt::WA_StaticContents, true);
    // A file in a network folder is looked at on a timer only while the window shows.
    follower->setLookingAllowed(true);
    comparedFollower->setLookingAllowed(true);
}

void Form1::hideEvent(QHideEvent* event) {
    Form::hideEvent(event);
    follower->setLookingAllowed(false);
    comparedFollower->setLookingAllowed(false);
}

void Form1::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    m_layout->fit(size());
}

std::optional<PanelRule> Form1::ruleOf(PanelBox box) {
    static const std::pair<PanelBox, PanelRule> rules[] = {
        {&Form1::Text1, PanelRule::Single}, {&Form1::Text2, PanelRule::Single},
        {&Form1::Text3, PanelRule::Single}, {&Form1::Text4, PanelRule::Int16},
        {&Form1::Text5, PanelRule::Single}, {&Form1::Text6, PanelRule::Single},
        {&Form1::Text7, PanelRule::Single},
    };
    for (const auto& [b, rule] : rules)
        if (b == box)
            return rule;
    return std::nullopt;
}

// The box's text read by its rule into its variable, which keeps its value when the number does
// not fit; then the box's mark.
template <typename T> void Form1::storeNumber(PanelBox box, T& variable) {
    QLineEdit* edit = this->*box;
    const PanelNumber reading(*ruleOf(box), edit->text());
    if (reading.fits())
        variable = T(reading.value());
    markBox(edit, reading.mark());
}

void Form1::Text1_Change() {
    storeNumber(&Form1::Text1, xfrom);
}
void Form1::Text2_Change() {
    storeNumber(&Form1::Text2, xto);
}
void Form1::Text3_Change() {
    storeNumber(&Form1::Text3, xstep);
}
void Form1::Text5_Change() {
    storeNumber(&Form1::Text5, yticks);
}
void Form1::Text6_Change() {
    storeNumber(&Form1::Text6, yfrom);
}
void Form1::Text7_Change() {
    storeNumber(&Form1::Text7, yto);
}
void Form1::Text9_Change() {
    bottomtitle = Text9->text();
}
void Form1::Text10_Change() {
    plottitle = Text10->text();
}

void Form1::Text4_Change() {
    storeNumber(&Form1::Text4, xlabelevery);
}

void Form1::writeStyle() {
    Graph1->write(P::LegendPlace, std::int16_t(4));
    Graph1->write(P::AxisFrame, std::int16_t(0));
    Graph1->write(P::SymbolSize, std::int16_t(6));
    Graph1->write(P::LineJoin, std::int16_t(1));
    Graph1->write(P::Background, std::int16_t(15));
    Graph1->write(P::Grid, std::int16_t(3));
    Graph1->write(P::TickSide, std::int16_t(1));
    Graph1->write(P::ColourScheme, std::int16_t(1));
}

// Series k takes values[1..n], n being the count read back from the chart; without values
// every point gets 0.
void Form1::seriesLoop(std::int16_t series, const std::vector<float>* values) {
    Graph1->write(P::Series, series);
    Graph1->write(P::SeriesSymbol, std::int16_t(series == 1 ? 2 : 0));
    const int n = Graph1->read(P::PointCount);
    for (int i = 1; i <= n; ++i) {
        Graph1->write(P::Point, std::int16_t(i));
        if (!values)
            Graph1->write(P::Value, std::int16_t(0));
        else if (std::size_t(i) < values->size())
            Graph1->write(P::Value, (*values)[i]);
        else
            throw Failure::subscriptOutOfRange();
    }
}

void Form1::labelLoop() {
    // With "Ticks per" 0 every label lands on the same point and only the last one stays; past
    // this many passes only the last is written, so that a tiny step cannot freeze the window
    // for seconds. Any other "Ticks per" overflows the label index before this many passes.
    constexpr int maxRepeatedLabels = 32767;
    std::int16_t index = 1;
    const float end = xto;
    const float step = xstep;
    // The Single counter gathers rounding as it goes (ten steps of 0.2 give 2.0000002): a pass
    // runs while it is within a thousandth of a step beyond the end, so that the last label
    // typed into To is written, and a counter that near 0 is labelled 0.
    const double slack = std::abs(double(step)) * 1e-3;
    const auto inRange = [&](float v) {
        return step >= 0 ? double(v) <= double(end) + slack : double(v) >= double(end) - slack;
    };
    int passes = 0;
    for (float v = xfrom; inRange(v); ++passes) {
        const float next = v + step;
        // A step too small to move the counter would never leave the range.
        const bool last = next == v || !inRange(next);
        if (xlabelevery != 0 || passes < maxRepeatedLabels || last) {
            Graph1->write(P::Point, index);
            Graph1->write(P::Label, labelText(std::abs(double(v)) <= slack ? 0.0f : v));
        }
        // The index is only needed for a label that follows: after the last one it may lie
        // beyond the 16-bit range.
        if (last)
            break;
        index = addInt16(index, xlabelevery);
        v = next;
    }
}

void Form1::configureChart() {
    const PointTable& t = Module1::points;
    Graph1->write(P::DrawMode, std::int16_t(1));
    Graph1->write(P::PointCount, t.npoints);
    Graph1->write(P::SeriesCount, std::int16_t(2));
    writeStyle();
    Graph1->write(P::BottomTitle, bottomtitle);
    // The line thickness before the plot title, as in the reset; "Show Graph" writes these two
    // the other way round. Both orders are deliberate.
    Graph1->write(P::LineThickness, std::int16_t(1));
    Graph1->write(P::PlotTitle, plottitle);
    seriesLoop(1, &t.series1);
    seriesLoop(2, &t.series2);
}

void Form1::Command1_Click() {
    try {
        showGraphSequence();
    } catch (const Failure& failure) {
        StatusLine::show(showGraphStopped(failure), QString());
        throw;
    }
}

// The sequence stops where it fails: only the label loop adds up point numbers, so an
// overflow is the label index running past the 16-bit range.
QString Form1::showGraphStopped(const Failure& failure) const {
    const QString overflow = Failure::overflow().name();
    QString why = failure.name();
    if (why == overflow) {
        const QString ticks = Text4->text().trimmed();
        why = PanelNumber(*ruleOf(&Form1::Text4), ticks).fits()
                  ? QStringLiteral("the X labels of Ticks per %1 and Step %2 run past point "
                                   "32767 (%3)")
                        .arg(ticks, Text3->text().trimmed(), overflow)
                  : QStringLiteral("Ticks per %1 is out of range (%2)").arg(ticks, overflow);
    }
    return QStringLiteral("Show Graph stopped: %1; the chart is cleared").arg(why);
}

void Form1::showGraphSequence() {
    const PointTable& t = Module1::points;
    handMeasures();
    Graph1->write(P::DrawMode, std::int16_t(1));
    Graph1->write(P::PointCount, t.npoints);
    Graph1->write(P::SeriesCount, std::int16_t(2));
    writeStyle();
    Graph1->write(P::BottomTitle, bottomtitle);
    // The plot title before the line thickness: the other way round from loading and the
    // reset, deliberately.
    Graph1->write(P::PlotTitle, plottitle);
    Graph1->write(P::LineThickness, std::int16_t(1));
    Graph1->write(P::YRangeMode, std::int16_t(2));
    Graph1->write(P::YMax, yto);
    Graph1->write(P::YMin, yfrom);
    Graph1->write(P::YTicks, yticks);
    seriesLoop(1, &t.series1);
    seriesLoop(2, &t.series2);
    labelLoop();
    Graph1->write(P::DrawMode, std::int16_t(3));
}

// What the chart measures by beside the writes: the X scale the label loop writes its labels
// on ("0.0" labels: one decimal), and the data file's first number of each point.
void Form1::handMeasures() {
    const PointTable& t = Module1::points;
    Graph1->setXScale(XScale{xfrom, xstep, xlabelevery, 1});
    // Point k at index k of the table, at index k - 1 of the chart's.
    const std::span<const float> spacing = pointsOf(t.xvalues, t.npoints);
    Graph1->setSpacing(QList<float>(spacing.begin(), spacing.end()));
}

void Form1::resetChart() {
    Graph1->write(P::DrawMode, std::int16_t(1));
    Graph1->write(P::PointCount, std::int16_t(10));
    Graph1->write(P::SeriesCount, std::int16_t(2));
    writeStyle();
    Graph1->write(P::BottomTitle, QString());
    Graph1->write(P::LineThickness, std::int16_t(1));
    Graph1->write(P::PlotTitle, QString());
    seriesLoop(1, nullptr);
    seriesLoop(2, nullptr);
}
