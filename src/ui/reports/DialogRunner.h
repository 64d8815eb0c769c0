#pragma once

#include <QDialog>
#include <functional>

// Runs a dialog the program has set up and says whether the operator accepted
// it; the dialog's state then holds the choices. The program runs it modally;
// tests put their choices in and accept without showing anything.
using DialogRunner = std::function<bool(QDialog& dialog)>;

inline bool runModally(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}
