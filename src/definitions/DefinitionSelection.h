#pragma once

#include "DefinitionSearch.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

class OperatorPrompt;
class TFrZData;

// The picking of definitions into the scratch table SEC, which the reports
// read back to limit themselves to the picked subjects. The caller narrows both
// the definitions offered and the picks to one kind (TIP) before picking
// starts; everything here works under that narrowing.
//
// A pick is written as SNO := SICIL, KAYITNO := SICIL, ISIM := AD cut to the
// column's 20 letters, TIP := TIP. A definition whose number is already picked
// under the narrowing is not picked twice; numbers are compared as the whole
// numbers the operator reads (the columns are FLOAT on both sides).
//
// Picks are kept as they are made: every change is committed at once.
class DefinitionSelection {
public:
    static constexpr int NameLength = 20;

    // How a transfer of definitions went. A database error stops it at the row
    // it happened on; the rows before it stay picked and are committed.
    struct Transfer {
        int given = 0;   // the rows the transfer was asked for
        int handled = 0; // the rows dealt with before it stopped (all of them on success)
        int added = 0;   // the picks written; the others were picked already
        QString error;   // the database's error that stopped it; empty on success

        bool failed() const { return !error.isEmpty(); }
    };

    // One row of SEC.
    struct Pick {
        int otosira = 0;
        qint64 kayitno = 0;
        qint64 sno = 0;
        QString isim;
        int tip = 0;
    };

    explicit DefinitionSelection(TFrZData& data);

    // The kind both lists are narrowed to; none keeps every kind.
    std::optional<int> kind() const { return kind_; }
    void setKind(std::optional<int> tip) { kind_ = tip; }

    // The definitions offered: every one whose name contains the text
    // (literally, Turkish letter case ignored), ordered by name, of the kind.
    QString text() const { return search_.text(); }
    void setText(const QString& text) { search_.setText(text); }
    QString offeredSelectText() const { return search_.selectText(); }
    bool offers(const QSqlRecord& definition) const;
    // The offered definitions read on the main connection; AppError on failure.
    QList<QSqlRecord> offered() const;

    // Whether a SEC row is under the narrowing.
    bool holds(const QSqlRecord& pick) const;
    // The picks under the narrowing in the order they were made.
    QList<Pick> picks() const;
    // The picked SICILs under the narrowing, for the reports.
    QList<qint64> pickedNumbers() const;

    // Empties SEC (all kinds) when it holds no pick under the narrowing, so
    // picking a new kind starts afresh; whether it did. Not committed here.
    bool ClearSelectionIfEmpty();
    // Picks `definitions` (rows of TANIMLAR with TIP, SICIL and AD) in the order
    // given, after ClearSelectionIfEmpty; commits what it wrote.
    Transfer transfer(const QList<QSqlRecord>& definitions);
    // Deletes one pick by its key; AppError on failure.
    void removePick(const Pick& pick);
    // "delete from SEC": every pick of every kind; AppError on failure.
    void clearAll();

    // "Aktar": the rows around `current` that show the same text in the first
    // column as it does, first to last; `firstColumn` is that column's text of
    // every row in order. Empty for a row outside the list.
    static QList<int> neighbourRun(const QStringList& firstColumn, int current);
    // AD as ISIM holds it.
    static QString pickName(const QString& ad);
    // The whole number the operator reads in a SICIL or SNO.
    static QString numberText(const QVariant& value);

    // The questions before taking every offered row and before clearing;
    // whether the operator said Yes.
    static bool confirmTakingAll(OperatorPrompt& prompt);
    static bool confirmClearing(OperatorPrompt& prompt);

private:
    void deleteAll();
    // The numbers already picked under the narrowing, as numberText gives them.
    QStringList pickedTexts() const;
    void insertPick(const QSqlRecord& definition);

    TFrZData& data_;
    DefinitionSearch search_;
    std::optional<int> kind_;
};
