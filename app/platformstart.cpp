/*
 * Gathers the program's arguments and connects its output streams, with one build for Windows,
 * which asks the system, and one for elsewhere, which decodes argv.
 */
#include "platformstart.h"

#include <QFile>

#ifdef Q_OS_WIN
// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <cstdio>
#include <shellapi.h>

namespace {
// A standard stream that leads nowhere: no handle, or one the system knows no kind of.
bool leadsNowhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}
} // namespace

QStringList programArguments(int argc, char* argv[]) {
    QStringList arguments;
    int count = 0;
    if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(words[i]);
        // The array and its strings share one block, so this single call frees them all, after the
        // copies are made.
        LocalFree(words);
        return arguments;
    }
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void reachStartingTerminal() {
    const bool out = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool err = leadsNowhere(STD_ERROR_HANDLE);
    // Both streams are tested before attaching. If only stderr leads nowhere, the console is
    // joined but stdout keeps its target; without a parent console neither stream is touched.
    if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (out && std::freopen("CONOUT$", "w", stdout))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (err && std::freopen("CONOUT$", "w", stderr))
        std::setvbuf(stderr, nullptr, _IONBF, 0);
}
#else
QStringList programArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

void reachStartingTerminal() {}
#endif
