#pragma once

#include <QString>

// How a system's file names behave where that differs between Linux and Windows. Each rule
// takes the system whose rules apply, this program's own unless told, so that both sets of
// rules can be tried anywhere.
enum class FileNameRules { Posix, Windows };

constexpr FileNameRules systemFileNameRules() {
#ifdef Q_OS_WIN
    return FileNameRules::Windows;
#else
    return FileNameRules::Posix;
#endif
}

// Whether two names that differ only in letter case name the same file.
Qt::CaseSensitivity fileNameCase(FileNameRules rules = systemFileNameRules());

// A folder's path in capitals where names ignore case; elsewhere as it is, since there the
// capitals would name another folder. Each letter keeps its length ("ß" stays "ß", never
// "SS"), so that the path still names the same folder.
QString upperCasedFolder(const QString& path, FileNameRules rules = systemFileNameRules());

// A path as the user reads it in the system's own form: on Windows with backslashes
// ("C:\Users\me\mutual.txt", "\\server\share"), elsewhere as it is.
QString shownPath(const QString& path, FileNameRules rules = systemFileNameRules());

// Whether path names one of the devices that Windows keeps names for in every folder (CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$; in any case, with or without an
// extension, "nul.txt", "COM1 .csv") or lies in its device namespace ("\\.\"). Reading one
// would wait on a console or a port, writing one would send the bytes to it. On Linux no name
// is kept: a file called CON is a file. Looks at the text only, never at the disk.
bool isDeviceName(const QString& path, FileNameRules rules = systemFileNameRules());
