/*
 * Moves definitions into the scratch table SEC and reads them back, under one optional kind. Both
 * reads, the offered rows and the picks, fetch rows of every kind and then drop the unwanted ones
 * in memory through holds(), so the two lists follow the same rule. A transfer empties SEC if
 * nothing in it is under the kind, loads the numbers already picked, inserts the missing ones and
 * commits. The statements leave their changes uncommitted on the main connection, and the public
 * operations that finish a change call commitMain.
 */
#include "DefinitionSelection.h"

#include "core/AppError.h"
#include "core/OperatorPrompt.h"
#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"

#include <QSqlQuery>

namespace {

const QString Caption = QStringLiteral("Seç");
const QString WriteFailure = QStringLiteral("Seçim kaydedilemedi: ");
const QString TipColumn = QStringLiteral("TIP");
const QString SicilColumn = QStringLiteral("SICIL");

// Whatever answer comes back other than Yes counts as a refusal.
bool askYes(OperatorPrompt& prompt, const QString& question) {
    return prompt.ask(question, Caption, PromptIcon::Information, PromptButtons::YesNo,
                      PromptAnswer::No) == PromptAnswer::Yes;
}

} // namespace

DefinitionSelection::DefinitionSelection(TFrZData& data) : data_(data) {}

bool DefinitionSelection::offers(const QSqlRecord& definition) const {
    return holds(definition) && search_.matches(definition);
}

// The search returns matching rows of every kind; removing the others in place keeps the order the
// search gave.
QList<QSqlRecord> DefinitionSelection::offered() const {
    QList<QSqlRecord> rows = search_.rows(data_.ZCon());
    rows.removeIf([this](const QSqlRecord& row) { return !holds(row); });
    return rows;
}

bool DefinitionSelection::holds(const QSqlRecord& row) const {
    if (!kind_)
        return true;
    // A NULL TIP would read as 0 through toInt, so it is tested first: with a kind set, a row
    // without a TIP belongs to none, not to kind 0. With no kind set such a row is kept.
    const QVariant tip = row.value(TipColumn);
    return !tip.isNull() && tip.toInt() == *kind_;
}

QList<DefinitionSelection::Pick> DefinitionSelection::picks() const {
    QSqlQuery query =
        SqlStatement::run(data_.ZCon(), QStringLiteral("SELECT * FROM SEC ORDER BY OTOSIRA"), {},
                          QStringLiteral("Seçilenler okunamadı: "));
    QList<Pick> result;
    while (query.next()) {
        const QSqlRecord row = query.record();
        if (!holds(row))
            continue;
        // KAYITNO and SNO come back as floating point and are rounded to the whole number, because
        // a plain cast would cut 16.9999 to 16. A NULL number reads as 0.
        result.append({row.value(QStringLiteral("OTOSIRA")).toInt(),
                       qRound64(row.value(QStringLiteral("KAYITNO")).toDouble()),
                       qRound64(row.value(QStringLiteral("SNO")).toDouble()),
                       row.value(QStringLiteral("ISIM")).toString(), row.value(TipColumn).toInt()});
    }
    return result;
}

QList<qint64> DefinitionSelection::pickedNumbers() const {
    QList<qint64> numbers;
    for (const Pick& pick : picks())
        numbers.append(pick.sno);
    return numbers;
}

// transfer() looks up numberText() results in this list by plain string comparison, so both must
// spell a number the same way.
QStringList DefinitionSelection::pickedTexts() const {
    QStringList texts;
    for (const Pick& pick : picks())
        texts.append(QString::number(pick.sno));
    return texts;
}

bool DefinitionSelection::ClearSelectionIfEmpty() {
    // picks() sees only the current kind while deleteAll() does not. With kind 3 set and SEC
    // holding two rows of TIP 2, the list is empty and both rows go; one row of TIP 3 would keep
    // them all.
    if (!picks().isEmpty())
        return false;
    deleteAll();
    return true;
}

// Does not commit: transfer() commits it together with the new picks, clearAll() on its own.
void DefinitionSelection::deleteAll() {
    SqlStatement::run(data_.ZCon(), QStringLiteral("delete from SEC"), {},
                      QStringLiteral("Seçimler silinemedi: "));
}

// Database errors end up in the result instead of leaving the method. Given five definitions of
// which two are picked already, a full run yields handled 5 and added 3; if the insert for the
// fourth row fails, handled stays 3 because that row is not counted.
DefinitionSelection::Transfer DefinitionSelection::transfer(const QList<QSqlRecord>& definitions) {
    Transfer result;
    result.given = int(definitions.size());
    try {
        ClearSelectionIfEmpty();
        QStringList picked = pickedTexts();
        for (const QSqlRecord& definition : definitions) {
            const QString number = numberText(definition.value(SicilColumn));
            // Only the number is compared, not TIP, so with no kind set two definitions of
            // different kinds sharing a SICIL give one pick.
            if (!picked.contains(number)) {
                insertPick(definition);
                // Remembering the number here keeps a definition that occurs twice in the given
                // list from being inserted twice.
                picked.append(number);
                ++result.added;
            }
            ++result.handled;
        }
    } catch (const AppError& error) {
        result.error = error.message();
    }
    // What was written before an error is kept, so the list shows every pick made.
    try {
        data_.commitMain();
    } catch (const AppError& error) {
        // Nothing of this transfer is kept then.
        result.error = error.message();
        // Only the counts of written work go back to zero; given still tells how many rows were
        // asked for.
        result.handled = 0;
        result.added = 0;
    }
    return result;
}

void DefinitionSelection::insertPick(const QSqlRecord& definition) {
    const QVariant sicil = definition.value(SicilColumn);
    const QVariant ad = definition.value(QStringLiteral("AD"));
    // OTOSIRA is not among the columns written, yet picks() sorts by it and removePick() finds
    // rows by it, so the database has to supply it. A NULL AD is passed on as NULL rather than as
    // an empty text.
    SqlStatement::run(
        data_.ZCon(),
        QStringLiteral("INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) VALUES (?, ?, ?, ?)"),
        {sicil, sicil, ad.isNull() ? QVariant() : QVariant(pickName(ad.toString())),
         definition.value(TipColumn)},
        WriteFailure);
}

// Deleting a pick that is already gone is no error, since the number of affected rows is not
// looked at.
void DefinitionSelection::removePick(const Pick& pick) {
    SqlStatement::run(data_.ZCon(),
                      QStringLiteral("DELETE FROM SEC WHERE OTOSIRA = ? AND KAYITNO = ?"),
                      {pick.otosira, double(pick.kayitno)}, QStringLiteral("Seçilen silinemedi: "));
    data_.commitMain();
}

void DefinitionSelection::clearAll() {
    deleteAll();
    data_.commitMain();
}

// Walks up from the current row to the start of its run, then down to the end. For the texts A, B,
// B, C, B and current 2, first moves to 1 and the result is rows 1 and 2; the B in row 4 is left
// out because C lies between. The comparison is exact, letter case included.
QList<int> DefinitionSelection::neighbourRun(const QStringList& firstColumn, int current) {
    if (current < 0 || current >= firstColumn.size())
        return {};
    const QString& text = firstColumn[current];
    int first = current;
    while (first > 0 && firstColumn[first - 1] == text)
        --first;
    QList<int> rows;
    for (int row = first; row < firstColumn.size() && firstColumn[row] == text; ++row)
        rows.append(row);
    return rows;
}

QString DefinitionSelection::pickName(const QString& ad) {
    return ad.left(NameLength);
}

// Uses the search's own text for SICIL, also when the value is an SNO, so both sides of a
// comparison are formed by one rule.
QString DefinitionSelection::numberText(const QVariant& value) {
    return DefinitionSearch::searchedText(SicilColumn, value);
}

bool DefinitionSelection::confirmTakingAll(OperatorPrompt& prompt) {
    return askYes(
        prompt, QStringLiteral("Sol taraftakilerin tamamını almak istediğinizden emin misiniz ?"));
}

bool DefinitionSelection::confirmClearing(OperatorPrompt& prompt) {
    return askYes(prompt,
                  QStringLiteral("Yaptığınız seçimleri silmek istediğinizden emin misiniz?"));
}
