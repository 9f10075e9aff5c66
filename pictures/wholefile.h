#pragma once

#include <QByteArray>
#include <QString>

// What stops a writer from writing path, the one rule of every writer of the program:
// an existing target that is not a regular file (a folder, a pipe, a device, or a symbolic
// link to one), which the write would replace by a plain file; or the file keep (the data
// file the table was read from) by any name that leads to it: itself, a symbolic link to it, a
// path through "..". A hard link of keep is a name of its own: a write replaces that name only
// and keep holds its bytes, so it may be written.
enum class TargetRefusal { None, NotRegular, KeptFile };
TargetRefusal targetRefusal(const QString& path, const QString& keep);
// Why a target is refused, as a reason after the file's name: "Not a regular file", "It is
// the data file the table was read from".
QString refusalReason(TargetRefusal refusal);

// The name name + "." + suffix in folder, or where the rule refuses that target,
// name + "-2" + "." + suffix, "-3" and so on: a name a dialog may propose.
QString proposedName(const QString& folder, const QString& name, const QString& suffix,
                     const QString& keep);

// Writes bytes into path whole or not at all: beside the target first, flushed to the disk
// and checked, and only then moved onto it, so that a full disk, a folder without permission
// or any other failure leaves no partial file and an existing file as it was. A target the
// rule above refuses is not touched. On failure, returns false with the system's
// reason, or the rule's, in why.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& why,
                    const QString& keep = QString());

// The message for a file that was not saved: 'The picture could not be saved to "path": why.'
// for what "picture".
QString notSavedText(const QString& what, const QString& path, QString why);
