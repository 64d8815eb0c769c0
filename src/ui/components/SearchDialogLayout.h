#pragma once

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

// How the search windows are laid out: what the operator searches with on
// top, the result grid taking the room below it, and the buttons "&Tamam" (OK,
// the default button, BitBtn1) and "&Vazgeç" (cancel, BitBtn2) at the bottom
// right, closing the dialog with accept and reject.
class SearchDialogLayout {
public:
    struct Buttons {
        QPushButton* ok;
        QPushButton* cancel;
    };

    static Buttons build(QDialog* dialog, QLayout* searchRow, QWidget* grid);
};
