#pragma once

#include "decimalcommas.h"
#include "pointtable.h"

#include <QString>
#include <functional>

// Switched on while a file is being read (the caller's busy pointer).
class WaitIndicator {
public:
    virtual ~WaitIndicator() = default;
    virtual void on() = 0;
    virtual void off() = 0;
};

struct ReadOutcome {
    enum class Kind { Loaded, Empty, Failed };
    Kind kind = Kind::Failed;
    // For a failed read: what failed, as a user reads it, and where (1-based; 0 when the
    // file could not be opened at all).
    QString what;
    int line = 0;
    int column = 0;
    // How many numbers of the points this read stored in the table, three for each whole
    // point; -1 when it left the table as it was, npoints included.
    int numbersStored = -1;
    // For a read that got to the file's text, loaded or failed: its first data line that looks
    // written with decimal commas, if one does. The read itself is the same either way.
    DecimalCommaLine decimalCommas;

    bool loaded() const { return kind == Kind::Loaded; }
};

// The count line may run this many characters before its number has ended, and, when points
// follow, before it has ended itself; a longer one fails as "Count line too long". The fuzz
// build sets a smaller limit (a few chunks long), so that its inputs reach it at little cost.
#ifdef KELVORA_COUNT_LINE_LIMIT
inline constexpr int kCountLineLimit = KELVORA_COUNT_LINE_LIMIT;
#else
inline constexpr int kCountLineLimit = 16 * 1024 * 1024;
#endif

// Reads the data file at path into table. tellUser shows a message to the user (it is
// called once, with "Your file contains no data", for a file of no bytes) and returns
// when the user has dismissed it.
ReadOutcome readdatafile(const QString& path, WaitIndicator& wait, PointTable& table,
                         const std::function<void(const QString&)>& tellUser);
