#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fields of a definition that an import file may give, by the captions the
// definition window shows them with.
enum class DefinitionField { Tur, No, Isim, Id, Telefon, Adres, Aciklama };

// Where a definition import file keeps each field, found by the captions of its
// header record in any order. Captions are matched without regard to case or to
// Turkish letters ("AÇIKLAMA", "Aciklama"), a trailing ":" aside, and the column
// names of TANIMLAR are taken too: "Tür"/"Türü"/"TIP", "No"/"SICIL", "İsim"/"AD",
// "ID"/"TOMID", "Telefon"/"TEL", "Adres", "Açıklama". Other captions are unknown:
// their columns are left unread and reported.
class DefinitionCsvColumns {
public:
    explicit DefinitionCsvColumns(const QStringList& header);

    // Why the header cannot be read: no "Tür" column, or a field given by two
    // columns. Empty when it can.
    QStringList problems() const { return problems_; }
    // The captions no field answers to, as the file writes them (empty ones left out).
    QStringList unknownCaptions() const { return unknown_; }
    int headerSize() const { return int(header_.size()); }

    bool has(DefinitionField field) const;
    // The field's value in a record, blanks at either end removed; empty when
    // the file has no such column or the record is shorter.
    QString value(const QStringList& fields, DefinitionField field) const;

    // The Turkish caption of a field, as the refusals name it.
    static QString caption(DefinitionField field);

private:
    static int fieldOf(const QString& caption);

    QStringList header_;
    QList<int> columnOf_; // by DefinitionField; -1 when absent
    QStringList problems_;
    QStringList unknown_;
};
