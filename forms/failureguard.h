#pragma once

#include "failure.h"

#include <QObject>
#include <exception>
#include <utility>

class QWidget;

// The one place where a failure that no handler caught ends up: the user reads its name in
// a message box and the program runs on with the state as the handler left it.
namespace FailureGuard {
void report(const QString& name);

template <class Fn> void run(Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
    } catch (const Failure& f) {
        report(f.name());
    } catch (const std::bad_alloc&) {
        report(QStringLiteral("Out of memory"));
    }
}
} // namespace FailureGuard

// Connects an event handler so that a failure in it stops the handler and reaches the
// guard, never Qt's event loop. The handler takes no arguments: it reads what it needs.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context,
                            [handler]() mutable { FailureGuard::run(handler); });
}
