#pragma once

#include "desktop.h"
#include "printanswers.h"

#include <QImage>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// A scripted desktop: tests queue the open dialog's answers, set environment variables,
// the screen and the drives, and read back what the program asked of it.
class FakeDesktop : public Desktop {
public:
    FakeDesktop() { installDesktop(this); }
    ~FakeDesktop() override { installDesktop(nullptr); }

    // Answers of the open dialog, in order: a path, or nullopt for a cancel. With none
    // queued the dialog is cancelled.
    std::deque<std::optional<QString>> openAnswers;
    QList<FileDialogSettings> openRequests; // what each dialog was given
    // Answers of the save dialog, in order: a path with the type chosen, or nullopt for a
    // cancel. With none queued the dialog is cancelled. The path is resolved as the real
    // dialog resolves it.
    struct SaveAnswer {
        QString path;
        int typeIndex = 0;
    };
    std::deque<std::optional<SaveAnswer>> saveAnswers;
    QList<SaveDialogSettings> saveRequests;
    // Answers of the picture size dialog, in order, or nullopt for a cancel. With none queued
    // the proposal is taken as it is.
    std::deque<std::optional<PictureSizeSettings>> sizeAnswers;
    QList<PictureSizeSettings> sizeRequests;
    // Answers of the print dialog, in order (printanswers.h).
    std::deque<PrintAnswer> printAnswers;
    int printRequests = 0;
    QStringList printProposals;
    QList<QImage> clipboardImages; // every image put on the clipboard, in order
    QStringList clipboardTexts;    // every text put on the clipboard, in order
    struct Message {
        QString text;
        QString caption;
    };
    QList<Message> messages;
    std::function<void()> onMessage; // runs while the message box is "open"
    QMap<QString, QString> env;
    QSize screen{1024, 768};
    int endCount = 0;
    QStringList driveList{QStringLiteral("/")};
    QSet<QString> unreadableDrives;

    bool showOpen(QWidget*, FileDialogSettings& dialog) override {
        openRequests << dialog;
        const std::optional<QString> answer = next(openAnswers);
        if (!answer)
            return false;
        dialog.fileName = *answer;
        return true;
    }
    bool showSave(QWidget*, SaveDialogSettings& dialog) override {
        saveRequests << dialog;
        const std::optional<SaveAnswer> answer = next(saveAnswers);
        if (!answer)
            return false;
        dialog.typeIndex = answer->typeIndex;
        dialog.fileName = dialog.resolved(answer->path, dialog.typeIndex);
        return true;
    }
    bool showPictureSize(QWidget*, PictureSizeSettings& settings) override {
        sizeRequests << settings;
        if (sizeAnswers.empty())
            return true;
        const std::optional<PictureSizeSettings> answer = next(sizeAnswers);
        if (!answer)
            return false;
        settings = *answer;
        return true;
    }
    bool showPrint(QWidget*, QPrinter& printer, const QString& proposedFile) override {
        ++printRequests;
        printProposals << proposedFile;
        return answerPrint(printAnswers, printer);
    }
    void setClipboardImage(const QImage& image) override { clipboardImages << image; }
    void setClipboardText(const QString& text) override { clipboardTexts << text; }
    void showMessage(QWidget*, const QString& text, const QString& caption) override {
        messages << Message{text, caption};
        if (onMessage)
            onMessage();
    }
    QString environment(const QString& name) override { return env.value(name); }
    QSize screenSize() override { return screen; }
    void endProgram() override { ++endCount; }
    QStringList drives() override { return driveList; }
    bool canReadDrive(const QString& drive) override { return !unreadableDrives.contains(drive); }

private:
    // The next queued answer of a dialog; a cancel when none is queued.
    template <class Answer>
    static std::optional<Answer> next(std::deque<std::optional<Answer>>& answers) {
        if (answers.empty())
            return std::nullopt;
        std::optional<Answer> answer;
        answer.swap(answers.front());
        answers.pop_front();
        return answer;
    }
};
