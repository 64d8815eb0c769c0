#pragma once

#include <QString>
#include <stdexcept>

// The program's error class: everything that is raised for the operator to read
// carries its (Turkish) text as a QString. Raised errors reach a handler or the
// top of the event loop, which shows the text in an error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
