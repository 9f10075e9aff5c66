#pragma once

#include <QFile>
#include <QString>

// Opens the file at path for reading into file, which must not be open. Only a regular file is
// taken: a folder, a pipe, a socket or a device is refused at once, also when the name comes to
// stand for one after it was picked, and nothing ever waits for a writer; the descriptor stays
// non-blocking, so no read waits for data that a kernel file has not got. A name that holds a
// NUL names no file; a name that the system keeps for a device (isDeviceName) is not opened.
// Returns an empty text when the file is open, or else why not, as a user reads it ("File not
// found", "Not a regular file", the system's own reason such as "Too many open files").
QString openRegularFile(const QString& path, QFile& file);
