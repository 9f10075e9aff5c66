#pragma once

#include <QStringList>

// What the program's start does differently on Windows, one function each.

// The program's name and its arguments, as the user wrote them: on Windows from the wide
// command line, since argv holds only what the ANSI code page can write.
QStringList programArguments(int argc, char* argv[]);

// Makes standard output and standard error reach the terminal the program was started from.
// A Windows program built for the window subsystem starts without a console: it joins the
// console of the process that started it, if that has one, for the streams that lead nowhere;
// a stream already sent to a file or a pipe stays there. Elsewhere the streams are the
// terminal's already and nothing changes.
void reachStartingTerminal();
