#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The search over the definitions (TANIMLAR) that the search window shows: all
// columns of the rows whose searched field contains the typed text, ordered by
// that field. The text is matched here, literally and without regard to case by
// the Turkish rules (the server's upper case knows no dotted capital İ), against
// the field as text of up to 70 characters; an empty text keeps every row.
// The registry number SICIL is a FLOAT column but a whole number to everyone who
// types it, so it is searched as its integer text ("12" finds 12, 112, 120), and
// the kind TIP as its number.
class DefinitionSearch {
public:
    // A field the operator can search: a column of TANIMLAR under its label.
    struct Field {
        QString column;
        QString label;
    };

    static constexpr int SearchedLength = 70;
    static const QString DefaultLabel; // "İsim"

    // The fields in the order the result shows them.
    static const QList<Field>& fields();
    // Their labels in Turkish alphabetical order, as the field list offers them.
    static QStringList sortedLabels();
    // The column under `label`; empty for an unknown label.
    static QString columnOf(const QString& label);
    // What `text` is looked for in: the value of `column` as the operator reads it.
    static QString searchedText(const QString& column, const QVariant& value);

    // Searches the field labelled "İsim" for the empty text.
    DefinitionSearch();

    QString label() const { return label_; }
    QString column() const { return column_; }
    // False, and nothing changes, for an unknown label.
    bool setLabel(const QString& label);
    QString text() const { return text_; }
    void setText(const QString& text);

    // The select of every definition in the searched field's order; the rows it
    // gives are then kept by matches().
    QString selectText() const;
    bool matches(const QSqlRecord& row) const;
    // The result, read on `database`; AppError with the server's message.
    QList<QSqlRecord> rows(const QSqlDatabase& database) const;
    // The rows of `select` on `database` that `matches` keeps, in the select's
    // order; AppError whose text is `failure` and the server's message.
    static QList<QSqlRecord> matchingRows(const QSqlDatabase& database, const QString& select,
                                          const QString& failure,
                                          const std::function<bool(const QSqlRecord&)>& matches);

private:
    QString label_;
    QString column_;
    QString text_;
    QString upperText_;
};
