#pragma once

#include "charthost.h"
#include "printanswers.h"

#include <QImage>
#include <QStringList>
#include <deque>

// A scripted host of the chart component: tests queue the save, size and print dialogs'
// answers, set the proposed folder and name, and read back what the chart asked of it.
class FakeChartHost : public ChartHost {
public:
    QString folder;
    QString name;
    QString data; // the data file
    // Answers of the save dialog, in order; with none queued the dialog is cancelled.
    std::deque<std::optional<SaveChoice>> saveAnswers;
    QList<SaveRequest> saveRequests;
    // Answers of the size dialog, in order; with none queued the proposal is taken as it is.
    std::deque<std::optional<PictureSizeChoice>> sizeAnswers;
    QList<PictureSizeRequest> sizeRequests;
    // Answers of the print dialog, in order (printanswers.h).
    std::deque<PrintAnswer> printAnswers;
    int printRequests = 0;
    QStringList printProposals;
    QList<QImage> clipboardImages;
    QStringList clipboardTexts;
    QStringList messages;
    struct Status {
        QString text;
        QString detail;
    };
    QList<Status> statuses;

    // The faces the program gives its chart, asked for by name alone.
    ChartFonts fonts() const override {
        return {face(12, true), face(10, true), face(10, true), face(9, false), face(9, true)};
    }
    QString pictureFolder() const override { return folder; }
    QString pictureName() const override { return name; }
    QString dataFile() const override { return data; }
    std::optional<SaveChoice> askSaveFile(QWidget*, const SaveRequest& request) override {
        saveRequests << request;
        if (saveAnswers.empty())
            return std::nullopt;
        const std::optional<SaveChoice> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::optional<PictureSizeChoice> askPictureSize(QWidget*,
                                                    const PictureSizeRequest& request) override {
        sizeRequests << request;
        if (sizeAnswers.empty())
            return request.proposed;
        const std::optional<PictureSizeChoice> answer = sizeAnswers.front();
        sizeAnswers.pop_front();
        return answer;
    }
    bool askPrint(QWidget*, QPrinter& printer, const QString& proposedFile) override {
        ++printRequests;
        printProposals << proposedFile;
        return answerPrint(printAnswers, printer);
    }
    void setClipboardImage(const QImage& image) override { clipboardImages << image; }
    void setClipboardText(const QString& text) override { clipboardTexts << text; }
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showStatus(const QString& text, const QString& detail) override {
        statuses << Status{text, detail};
    }

private:
    static QFont face(double points, bool bold) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }
};
