#pragma once

// The print dialog of the scripted host and desktop: each queued answer sets up the printer (a
// PDF file, a page) and says whether the dialog was accepted; with none queued it is cancelled.

#include <QPrinter>
#include <deque>
#include <functional>

using PrintAnswer = std::function<bool(QPrinter&)>;

inline bool answerPrint(std::deque<PrintAnswer>& answers, QPrinter& printer) {
    if (answers.empty())
        return false;
    const PrintAnswer answer = answers.front();
    answers.pop_front();
    return answer(printer);
}
