/*
 * Creates the two buttons, connects them to the dialog and stacks the search row, the grid and the
 * buttons in the dialog's layout.
 */
#include "SearchDialogLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SearchDialogLayout::Buttons SearchDialogLayout::build(QDialog* dialog, QLayout* searchRow,
                                                      QWidget* grid) {
    auto* ok = new QPushButton(QStringLiteral("&Tamam"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), dialog);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    // Push buttons in a dialog are auto-default, so a focused "&Vazgeç" would otherwise take the
    // Enter key from "&Tamam".
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(searchRow);
    // Only the grid has a stretch factor, so it takes the extra height when the dialog grows.
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return {ok, cancel};
}
