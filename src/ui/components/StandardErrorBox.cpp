/*
 * Turns exceptions escaping a handler into text or a message box; run builds on errorOf and show.
 */
#include "StandardErrorBox.h"

#include "core/AppError.h"
#include "core/AppInfo.h"

#include <QMessageBox>

void StandardErrorBox::show(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
    // Otherwise Qt could take an error text containing tags for rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> StandardErrorBox::errorOf(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const AppError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    // Reached only when the handler returned normally; exceptions of other types pass through to
    // the caller.
    return std::nullopt;
}

bool StandardErrorBox::run(QWidget* parent, const std::function<void()>& handler) {
    const std::optional<QString> error = errorOf(handler);
    if (error)
        show(parent, *error);
    return !error;
}
