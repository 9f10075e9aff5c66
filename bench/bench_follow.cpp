// Following a file that is saved again, on the offscreen platform, with the plot window's chart
// of 32767 points at 1920 x 1080:
//  - reload-latency-ms: from the end of a save of the file (a temporary file renamed over it,
//    as QSaveFile writes it) to the chart drawn anew, the quiet time that ends a save included;
//    the median of 15 saves after two that warm up, each save a table other than the last.
// Beside it, how much of that is the quiet time, and how much the read and the drawing.

#include "chart.h"
#include "chartbench.h"
#include "chartview.h"
#include "datafile.h"
#include "filefollower.h"
#include "forms.h"
#include "goals.h"
#include "module1.h"
#include "plotwindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
class NoWait : public WaitIndicator {
public:
    void on() override {}
    void off() override {}
};

// The 32767 points as the program's files hold them, the curves shifted by phase.
QByteArray tableText(double phase) {
    QByteArray text = QByteArray::number(kPoints) + "\r\n";
    text.reserve(kPoints * 32);
    for (int k = 1; k <= kPoints; ++k) {
        const double d = k * 2.0 / kPoints;
        text +=
            QByteArray::number(d, 'f', 6) + ", " +
            QByteArray::number(73.1 * std::cos(6.2832 * d + phase) / (1 + 3 * d), 'f', 6) + ", " +
            QByteArray::number(-42.5 * std::sin(6.2832 * d + phase) / (1 + 3 * d), 'f', 6) + "\r\n";
    }
    return text;
}

bool save(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points-32767.txt"));
    const QByteArray tables[2] = {tableText(0), tableText(0.3)};
    if (!save(path, tables[0])) {
        std::fprintf(stderr, "bench: cannot write %s\n", qPrintable(path));
        return 1;
    }

    Form1& form = Forms::load<Form1>();
    if (!growChartTo(form, kPicture))
        return 1;
    NoWait wait;
    Module1::datafile = path;
    if (!readdatafile(path, wait, Module1::points, [](const QString&) {}).loaded()) {
        std::fprintf(stderr, "bench: cannot read %s\n", qPrintable(path));
        return 1;
    }
    form.updateReload();
    form.Command1_Click();
    settle();
    form.followFile->setChecked(true);
    ChartView& view = form.Graph1->view();

    constexpr int warmUps = 2, saves = 15;
    std::vector<double> latency, quiet;
    for (int i = 0; i < warmUps + saves; ++i) {
        QElapsedTimer clock;
        double noticed = -1, drawn = -1;
        bool reloaded = false;
        QEventLoop loop;
        const auto changed = QObject::connect(form.follower, &FileFollower::changed, &loop,
                                              [&] { noticed = double(clock.nsecsElapsed()); });
        const auto reload =
            QObject::connect(&form, &Form1::reloaded, &loop, [&] { reloaded = true; });
        const auto replotted = QObject::connect(&view, &QCustomPlot::afterReplot, &loop, [&] {
            if (!reloaded)
                return;
            drawn = double(clock.nsecsElapsed());
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (!save(path, tables[(i + 1) % 2]))
            return 1;
        clock.start();
        loop.exec();
        for (const auto& c : {changed, reload, replotted})
            QObject::disconnect(c);
        if (drawn < 0) {
            std::fprintf(stderr, "bench: save %d was not drawn within 5 s\n", i + 1);
            return 1;
        }
        if (i >= warmUps) {
            latency.push_back(drawn / 1e6);
            quiet.push_back(noticed / 1e6);
        }
    }
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const double total = median(latency);
    const double toNotice = median(quiet);
    std::printf("%d points, chart %d x %d, %d saves (temporary file renamed over it)\n", kPoints,
                kPicture.width(), kPicture.height(), saves);
    std::printf("time save-to-notice %.1f ms median (the quiet time of %d ms included)\n", toNotice,
                FileFollower::Timing{}.quietMs);
    std::printf("time notice-to-drawn %.1f ms (read, Show Graph, replot)\n", total - toNotice);
    std::printf("time save-to-drawn min %.1f max %.1f ms\n",
                *std::min_element(latency.begin(), latency.end()),
                *std::max_element(latency.begin(), latency.end()));
    printFigure("reload-latency-ms", total, 1);
    return 0;
}
