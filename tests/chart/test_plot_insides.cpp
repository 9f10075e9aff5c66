// What the chart relies on of QCustomPlot's protected insides, each on a plain QCustomPlot: a
// version of QCustomPlot or Qt that changes one of them fails here by name.
#include "plotinsides.h"

#include <QApplication>
#include <QTest>
#include <qcustomplot.h>

namespace {
// A layer that shows which buffer QCustomPlot gave it.
class BufferedLayer : public QCPLayer {
public:
    BufferedLayer(QCustomPlot* plot) : QCPLayer(plot, QStringLiteral("top")) {
        setMode(lmBuffered);
    }
    QCPAbstractPaintBuffer* buffer() const { return mPaintBuffer.toStrongRef().data(); }
};

// A buffer that counts how often it is drawn onto the widget.
class CountedBuffer : public QCPPaintBufferPixmap {
public:
    using QCPPaintBufferPixmap::QCPPaintBufferPixmap;
    void draw(QCPPainter* painter) const override {
        ++draws;
        QCPPaintBufferPixmap::draw(painter);
    }
    mutable int draws = 0;
};

// Calls of the protected virtual updateLayout.
class CountedPlot : public QCustomPlot {
public:
    int layouts = 0;

protected:
    void updateLayout() override {
        ++layouts;
        QCustomPlot::updateLayout();
    }
};

void fill(QCustomPlot& plot) {
    plot.resize(400, 300);
    plot.setBackground(QBrush(QColor(200, 220, 240)));
    plot.addGraph();
    plot.graph(0)->setData({1, 2, 3}, {1, 3, 2});
    plot.xAxis->setRange(0, 4);
    plot.yAxis->setRange(0, 4);
}
} // namespace

class TestPlotInsides : public QObject {
    Q_OBJECT
private slots:
    void backgroundIsTheBrushSet() {
        QCustomPlot plot;
        const QBrush brush(QColor(12, 34, 56), Qt::Dense4Pattern);
        plot.setBackground(brush);
        QCOMPARE(PlotInsides::background(plot), brush);
    }

    // Laid out for the viewport at once, through the override the chart's view gives, without
    // waiting for a replot.
    void layOutFollowsTheViewportThroughTheOverride() {
        CountedPlot plot;
        plot.resize(400, 300);
        plot.setViewport(QRect(0, 0, 640, 480));
        const int before = plot.layouts;
        PlotInsides::layOut(plot);
        QCOMPARE(plot.layouts, before + 1);
        QCOMPARE(plot.plotLayout()->outerRect(), QRect(0, 0, 640, 480));
        plot.replot();
        QCOMPARE(plot.layouts, before + 2);
    }

    // A grid belongs to its axis and follows the axis's layer; let go, it follows its own.
    void aGridsParentIsItsAxis() {
        QCustomPlot plot;
        QCPGrid* grid = plot.xAxis->grid();
        QCOMPARE(PlotInsides::parentOf(grid).data(), static_cast<QCPLayerable*>(plot.xAxis));
        plot.xAxis->layer()->setVisible(false);
        QVERIFY(!grid->realVisibility());
        PlotInsides::parentOf(grid) = nullptr;
        QVERIFY(grid->realVisibility());
        PlotInsides::parentOf(grid) = plot.xAxis;
        QVERIFY(!grid->realVisibility());
    }

    // A layer made on the plot and added on top gets the last index and, buffered, the buffer
    // after those of the layers below; the buffers given are the ones drawn into and painted.
    void buffersGivenAreTheOnesUsed() {
        QCustomPlot plot;
        fill(plot);
        plot.layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
        auto* top = new BufferedLayer(&plot);
        const int layers = plot.layerCount();
        PlotInsides::addLayerOnTop(plot, top);
        QCOMPARE(plot.layerCount(), layers + 1);
        QCOMPARE(plot.layer(layers), top);
        QCOMPARE(top->index(), layers);

        const QSize size = plot.viewport().size();
        const double ratio = plot.bufferDevicePixelRatio();
        auto below = QSharedPointer<CountedBuffer>::create(size, ratio);
        auto above = QSharedPointer<CountedBuffer>::create(size, ratio);
        PlotInsides::setPaintBuffers(plot, {below, above});
        QVERIFY(PlotInsides::hasInvalidatedBuffers(plot));
        plot.replot();
        QVERIFY(!PlotInsides::hasInvalidatedBuffers(plot));
        QCOMPARE(PlotInsides::paintBuffers(plot).size(), 2);
        QCOMPARE(PlotInsides::paintBuffers(plot).at(0).data(), below.data());
        QCOMPARE(PlotInsides::paintBuffers(plot).at(1).data(), above.data());
        QCOMPARE(top->buffer(), above.data());

        QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QCPPainter painter(&image);
            PlotInsides::paintRect(plot, painter, plot.rect());
        }
        QCOMPARE(below->draws, 1);
        QCOMPARE(above->draws, 1);
    }

    // Painting rectangle by rectangle gives the pixels of QCustomPlot's own paint event.
    void paintRectPaintsWhatThePaintEventPaints() {
        QCustomPlot plot;
        fill(plot);
        plot.replot();
        const QImage own = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage pieces(own.size(), QImage::Format_RGB32);
        pieces.setDevicePixelRatio(own.devicePixelRatio());
        pieces.fill(Qt::black);
        {
            QCPPainter painter(&pieces);
            for (const QRect& r :
                 {QRect(0, 0, 400, 120), QRect(0, 120, 250, 180), QRect(250, 120, 150, 180)})
                PlotInsides::paintRect(plot, painter, r);
        }
        QCOMPARE(pieces, own);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestPlotInsides test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_plot_insides.moc"
