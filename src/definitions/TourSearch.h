#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

// The tour search ("Tur Arama"): every column of the tours whose name AD or
// number TURNO, as text of up to 70 characters, contains the typed text, by
// AD. The text is matched here, literally (quotes, "%" and "_" are plain
// letters) and without regard to case by the Turkish rules, as the definition
// search matches; an empty text keeps every tour.
class TourSearch {
public:
    QString text() const { return text_; }
    void setText(const QString& text);

    // The select of every tour by name; matches() then keeps the rows found.
    static QString selectText();
    bool matches(const QSqlRecord& row) const;
    // The result, read on `database`; AppError with the server's message.
    QList<QSqlRecord> rows(const QSqlDatabase& database) const;

private:
    QString text_;
    QString upperText_;
};
