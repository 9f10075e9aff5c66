#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes into path whole or not at all: beside the target first, flushed to the disk
// and checked, and only then moved onto it, so that a full disk, a folder without permission
// or any other failure leaves no partial file and an existing file as it was. On failure,
// returns false with the system's reason in why.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& why);

// The message for a file that was not saved: 'The picture could not be saved to "path": why.'
// for what "picture".
QString notSavedText(const QString& what, const QString& path, QString why);
