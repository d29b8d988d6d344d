#pragma once

#include <QString>
#include <stdexcept>

// A statement that the database refused. Handlers that must stand or fall together
// let it travel up to their transaction; handlers that carry on after a failed step catch it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
