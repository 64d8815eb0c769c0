#include "PreparationPageCounter.h"

#include <QCoreApplication>
#include <QLabel>

PreparationPageCounter::PreparationPageCounter(QLabel* label) : label_(label) {}

void PreparationPageCounter::pagePrepared(int pageCount) {
    QCoreApplication::processEvents();
    if (label_)
        label_->setText(text(pageCount));
    QCoreApplication::processEvents();
}

QString PreparationPageCounter::text(int pageCount) {
    return QStringLiteral("Sayfa ") + QString::number(pageCount);
}
