// The command line's reader on arbitrary arguments: the input's bytes split at each NUL, each
// piece one argument after the program's name, as main() hands them over. Whatever they are,
// the reader must give the same answer twice; a request it refuses or prints says so in text
// ("kelvora: " first for a refusal); an export it accepts has the picture type that its OUT's
// extension gives (an empty FILE is left to the reader, which cannot open it), and a size it
// accepts, at its scale, makes a picture whose sides are all within the pictures' limits, as
// does a scale that checkPictureSize lets through for the plot window's chart.
#include "commandline.h"
#include "fuzzcheck.h"

#include <QFileInfo>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool sideFits(double pixels) {
    return pixels >= smallestPictureSide && pixels <= largestPictureSide;
}

// The picture of size at scale, in pixels, without any conversion that could wrap round.
bool pixelsFit(QSize size, double scale) {
    return sideFits(std::round(size.width() * scale)) &&
           sideFits(std::round(size.height() * scale));
}

bool sameLine(const CommandLine& a, const CommandLine& b) {
    const ExportRequest& x = a.exportRequest;
    const ExportRequest& y = b.exportRequest;
    if (a.action != b.action || a.file != b.file || a.text != b.text || x.out != y.out ||
        x.format != y.format || x.file != y.file || x.size != y.size || x.warnings != y.warnings ||
        x.panel.size() != y.panel.size())
        return false;
    if (!(x.scale == y.scale || (std::isnan(x.scale) && std::isnan(y.scale))))
        return false;
    for (std::size_t i = 0; i < x.panel.size(); ++i)
        if (x.panel[i].option != y.panel[i].option || x.panel[i].box != y.panel[i].box ||
            x.panel[i].text != y.panel[i].text)
            return false;
    return true;
}

void checkExport(const ExportRequest& request, std::string_view input) {
    fuzzCheck(!request.out.isEmpty(), "an export without OUT was accepted", input);
    const QString suffix = QFileInfo(request.out).suffix().toLower();
    const PictureFormat format = suffix == QLatin1String("png")   ? PictureFormat::Png
                                 : suffix == QLatin1String("svg") ? PictureFormat::Svg
                                                                  : PictureFormat::Pdf;
    fuzzCheck(suffix == QLatin1String("png") || suffix == QLatin1String("svg") ||
                  suffix == QLatin1String("pdf"),
              "an export to a file of another type was accepted", input);
    fuzzCheck(request.format == format, "the picture's type is not its OUT's extension", input);
    fuzzCheck(std::isfinite(request.scale) && request.scale > 0, "a scale not above 0 accepted",
              input);
    fuzzCheck(request.format == PictureFormat::Png || request.scale == 1,
              "a scale accepted for a vector picture", input);
    if (request.size.isValid())
        fuzzCheck(pixelsFit(request.size, request.scale),
                  "a size was accepted whose picture has a side beyond 16 to 16384 pixels", input);
    else
        fuzzCheck(request.size == QSize(), "an export size neither given nor valid", input);
    // The plot window's chart is the size when none is given; the export checks that one
    // with the same function before it draws.
    const QSize chart(577, 409);
    fuzzCheck(checkPictureSize(chart, request.scale).isEmpty() == pixelsFit(chart, request.scale),
              "checkPictureSize differs from the pixels the picture would have", input);
    for (const PanelText& setting : request.panel)
        fuzzCheck(setting.option.startsWith(QLatin1String("--")) && setting.box,
                  "a panel setting without its option or box", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The arguments, each ended by a NUL as argv's strings are.
    std::vector<std::string> pieces{"kelvora"};
    std::size_t from = 0;
    for (std::size_t i = 0; i <= input.size(); ++i)
        if (i == input.size() || input[i] == '\0') {
            if (i > from || i < input.size())
                pieces.emplace_back(input.substr(from, i - from));
            from = i + 1;
        }
    std::vector<char*> argv;
    for (std::string& piece : pieces)
        argv.push_back(piece.data());
    argv.push_back(nullptr);

    const CommandLine line = readCommandLine(int(pieces.size()), argv.data());
    fuzzCheck(sameLine(line, readCommandLine(int(pieces.size()), argv.data())),
              "the same arguments read twice gave two answers", input);
    switch (line.action) {
    case CommandLine::Action::Fail:
        fuzzCheck(line.text.startsWith(QLatin1String("kelvora: ")) && line.text.endsWith(u'\n'),
                  "a refusal without its line on standard error", input);
        break;
    case CommandLine::Action::Print:
        fuzzCheck(!line.text.isEmpty(), "nothing to print", input);
        break;
    case CommandLine::Action::Export:
        checkExport(line.exportRequest, input);
        break;
    case CommandLine::Action::Start:
        break;
    }
    return 0;
}
