#pragma once

#include "filetypes.h"

#include <QFileInfo>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QImage;
class QPrinter;
class QWidget;

// What the open dialog is told and what it gives back; it lives on with its owner, so the
// file name of one use carries over to the next.
struct FileDialogSettings {
    QString initDir;
    QStringList filters; // "Description (pattern)"
    int filterIndex = 1; // 1-based, the type selected when the dialog opens
    QString fileName;    // in: the name of the last use; out: the chosen full path

    // The folder the dialog opens in: the one given, where it is a folder, else that of the
    // last file; empty for neither.
    QString startFolder() const {
        if (!initDir.isEmpty() && QFileInfo(initDir).isDir())
            return initDir;
        if (!fileName.isEmpty())
            return QFileInfo(fileName).absolutePath();
        return QString();
    }
};

// What the save dialog is told and what it gives back.
struct SaveDialogSettings {
    using FileType = ::FileType;
    QString title;
    QString initDir;
    QList<FileType> types;
    int typeIndex = 0; // from 0; in: the type selected when the dialog opens; out: the type chosen
    QString fileName;  // in: the proposed name; out: the chosen full path

    // The dialog's name filters, one a type, in the order of types: "Description (*.suffix)".
    QStringList nameFilters() const {
        QStringList filters;
        for (const FileType& t : types)
            filters << QStringLiteral("%1 (*.%2)").arg(t.description, t.suffix);
        return filters;
    }

    // The type whose suffix a name ends in (in any case), or -1.
    int typeOfName(const QString& name) const { return ::typeOfName(types, name); }
    // name with the suffix of the given type in place of another type's suffix, if it has one.
    QString renamedFor(const QString& name, int type) const {
        return ::renamedFor(types, name, type);
    }
    // The file a name stands for, and its type: a name that ends in a type's suffix is that
    // type's file (the type given, where it has that suffix too); any other name gets the
    // suffix of type.
    QString resolved(const QString& name, int& type) const {
        if (const FileType given = types.value(type);
            !given.suffix.isEmpty() && hasTypeSuffix(given, name))
            return name;
        if (const int named = typeOfName(name); named >= 0) {
            type = named;
            return name;
        }
        return name + u'.' + types.value(type).suffix;
    }
    // The name without the suffix of its type, as the system's save dialog shows it (that
    // dialog adds the suffix of the type selected when the user saves).
    QString withoutTypeSuffix(const QString& name) const {
        return ::withoutTypeSuffix(types, name);
    }
    // The name the user typed, of the one the system's save dialog gives back with type
    // selected: that dialog adds the type's suffix also to a name that ends in another
    // type's ("pic.svg" typed with PNG selected comes back "pic.svg.png").
    QString typedInSystemDialog(const QString& given, int type) const {
        const QString added = u'.' + types.value(type).suffix;
        if (!given.endsWith(added, Qt::CaseInsensitive))
            return given;
        const QString before = given.chopped(added.size());
        return typeOfName(before) >= 0 ? before : given;
    }
};

// What the picture size dialog is told and gives back: a PNG's pixels and scale, or a vector
// picture's size in points, which the user sees in millimetres or in points.
struct PictureSizeSettings {
    bool pixels = true;
    QSizeF size;             // in: the proposal; out: the size chosen
    double scale = 1;        // pixels only: 2 gives the same layout at twice the pixels
    bool millimetres = true; // points only; in: the unit shown; out: the unit chosen
    double smallest = 0;     // the limits of each side, in the size's unit (pixels or points)
    double largest = 0;
};

// Everything the program asks of the desktop. Tests put a scripted fake in its place.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Shows the modal open dialog; false when the user cancels.
    virtual bool showOpen(QWidget* parent, FileDialogSettings& dialog) = 0;
    // Shows the modal save dialog; false when the user cancels. On true, dialog.fileName is
    // the full path as resolved() gives it, already confirmed if it replaces a file.
    virtual bool showSave(QWidget* parent, SaveDialogSettings& dialog) = 0;
    // Shows the modal picture size dialog; false when the user cancels. On true, settings
    // holds the size chosen, within its limits.
    virtual bool showPictureSize(QWidget* parent, PictureSizeSettings& settings) = 0;
    // Shows the modal print dialog on printer; false when the user cancels. Where the printer
    // has no file of its own yet, a PDF is proposed as proposedFile (a full path), when given.
    virtual bool showPrint(QWidget* parent, QPrinter& printer, const QString& proposedFile) = 0;
    // Puts an image, or a text, on the clipboard.
    virtual void setClipboardImage(const QImage& image) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // A message box with an OK button only and no icon; returns once dismissed.
    virtual void showMessage(QWidget* parent, const QString& text, const QString& caption) = 0;
    virtual QString environment(const QString& name) = 0;
    // The whole screen's size in pixels.
    virtual QSize screenSize() = 0;
    // Ends the program at once: no question, no unloading, no close handler.
    virtual void endProgram() = 0;
    virtual QStringList drives() = 0;
    virtual bool canReadDrive(const QString& drive) = 0;
};

// The desktop in use; the real one unless a test installed another.
Desktop& desktop();
// Installs d (not owned) as the desktop in use; nullptr goes back to the real one.
void installDesktop(Desktop* d);
