#pragma once

#include <QString>

class QMimeData;

// What a drop onto the main window brings: the path of one local file to read, or, when it
// is anything else (several items, a folder, something not on this computer), why nothing
// is read. A drop without any URL gives neither.
struct DroppedFile {
    QString path;    // empty when nothing is read
    QString refusal; // the status line's words for why
    QString toolTip; // what was dropped, in full
};

DroppedFile droppedFile(const QMimeData& data);
