/*
 * Shows progress in a label while keeping the window responsive during a long preparation.
 */
#include "PreparationPageCounter.h"

#include <QCoreApplication>
#include <QLabel>

PreparationPageCounter::PreparationPageCounter(QLabel* label) : label_(label) {}

void PreparationPageCounter::pagePrepared(int pageCount) {
    showProgress(text(pageCount));
}

void PreparationPageCounter::showProgress(const QString& progress) {
    QCoreApplication::processEvents();
    // The events just run may have deleted the label; the QPointer is then null.
    if (label_)
        label_->setText(progress);
    QCoreApplication::processEvents();
}

QString PreparationPageCounter::text(int pageCount) {
    return QStringLiteral("Sayfa ") + QString::number(pageCount);
}
