#pragma once

#include <QString>
#include <stdexcept>

// The program's one failure type. It carries the name a user reads in the message box
// of the top-level guard ("Overflow", "Subscript out of range", ...).
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& name) : std::runtime_error(name.toStdString()), m_name(name) {}

    const QString& name() const { return m_name; }

    static Failure overflow() { return Failure(QStringLiteral("Overflow")); }
    static Failure subscriptOutOfRange() {
        return Failure(QStringLiteral("Subscript out of range"));
    }
    static Failure fileNotFound() { return Failure(QStringLiteral("File not found")); }
    static Failure pathNotFound() { return Failure(QStringLiteral("Path not found")); }
    static Failure deviceUnavailable() { return Failure(QStringLiteral("Device unavailable")); }

private:
    QString m_name;
};
