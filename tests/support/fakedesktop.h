#pragma once

#include "desktop.h"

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
    QList<FileDialogSettings> openRequests;  // what each dialog was given
    struct Message {
        QString text;
        QString caption;
    };
    QList<Message> messages;
    std::function<void()> onMessage;  // runs while the message box is "open"
    QMap<QString, QString> env;
    QSize screen{1024, 768};
    int endCount = 0;
    QStringList driveList{QStringLiteral("/")};
    QSet<QString> unreadableDrives;

    bool showOpen(QWidget*, FileDialogSettings& dialog) override {
        openRequests << dialog;
        if (openAnswers.empty())
            return false;
        std::optional<QString> answer = openAnswers.front();
        openAnswers.pop_front();
        if (!answer)
            return false;
        dialog.fileName = *answer;
        return true;
    }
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
};
