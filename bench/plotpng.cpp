// Bench tool: reads a data file and writes its chart as a 1200 x 800 PNG, going through the
// plot window and "Show Graph" as a user would, so that timing this whole process measures
// the program's own reading and drawing. Usage: kelvora-plotpng DATAFILE OUTPUT.png

#include "chart.h"
#include "datafile.h"
#include "failure.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

namespace {
class NoWait : public WaitIndicator {
public:
    void on() override {}
    void off() override {}
};
} // namespace

int main(int argc, char* argv[]) {
    // No display is needed: the chart is rendered into a picture.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kelvora-plotpng DATAFILE OUTPUT.png\n");
        return 2;
    }

    NoWait wait;
    const ReadOutcome outcome =
        readdatafile(args[1], wait, Module1::points,
                     [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    if (!outcome.loaded()) {
        std::fprintf(stderr, "%s: not loaded (%s, line %d, column %d)\n", qPrintable(args[1]),
                     qPrintable(outcome.what), outcome.line, outcome.column);
        return 1;
    }

    try {
        Form1& form = Forms::load<Form1>();
        form.Command1_Click();
        if (!form.Graph1->render(QSize(1200, 800)).save(args[2], "PNG")) {
            std::fprintf(stderr, "%s: could not be written\n", qPrintable(args[2]));
            return 1;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.name()));
        return 1;
    }
    return 0;
}
