/*
 * Builds labels and buttons that carry a Latin-1 object name; the parent, when given, owns and
 * deletes them, so the caller need not.
 */
#include "NamedControls.h"

#include <QLabel>
#include <QPushButton>

QLabel* NamedControls::label(const char* name, const QString& text, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QPushButton* NamedControls::button(const char* name, const QString& text, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    return made;
}
