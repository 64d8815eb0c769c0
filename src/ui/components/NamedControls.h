#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Labels and buttons made with the object names tests and styles find them by.
// A button made here is never the default one of its dialog, so Enter in an
// edit does not press it.
class NamedControls {
public:
    static QLabel* label(const char* name, const QString& text, QWidget* parent);
    static QPushButton* button(const char* name, const QString& text, QWidget* parent);
};
