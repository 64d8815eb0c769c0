/*
 * Presents the current row of a dataset as a definition record and writes a TOMID back through it.
 * Values are normalised on the way out: numbers rounded, texts trimmed. Saving goes through the
 * row, then the dataset's post, then the table's commit, in that order, and an error at any of the
 * three reaches the caller.
 */
#include "DatasetDefinitionTarget.h"

#include "DefinitionTable.h"
#include "storage/Dataset.h"

#include <QtMath>

namespace {

// SICIL is a FLOAT column; every rule treats it as a whole number.
int wholeNumber(const QVariant& value) {
    return qRound(value.toDouble());
}

QString text(const QVariant& value) {
    return value.toString().trimmed();
}

} // namespace

DatasetDefinitionTarget::DatasetDefinitionTarget(Dataset& rows, DefinitionTable& table)
    : rows_(rows), table_(table) {}

std::optional<DefinitionRecord> DatasetDefinitionTarget::record() const {
    // An open dataset may still have no current row, so both cases count as "no definition".
    if (!rows_.isOpen() || rows_.recNo() < 0)
        return std::nullopt;
    DefinitionRecord current;
    current.tip = wholeNumber(rows_.fieldValue(QStringLiteral("TIP")));
    current.sicil = wholeNumber(rows_.fieldValue(QStringLiteral("SICIL")));
    current.ad = text(rows_.fieldValue(QStringLiteral("AD")));
    current.tomId = text(rows_.fieldValue(QStringLiteral("TOMID")));
    current.tel = text(rows_.fieldValue(QStringLiteral("TEL")));
    current.adres = text(rows_.fieldValue(QStringLiteral("ADRES")));
    current.aciklama = text(rows_.fieldValue(QStringLiteral("ACIKLAMA")));
    current.foto = text(rows_.fieldValue(QStringLiteral("FOTO")));
    return current;
}

bool DatasetDefinitionTarget::isUnsavedRow() const {
    return rows_.state() == Dataset::State::Insert;
}

void DatasetDefinitionTarget::saveTomId(const QString& tomId) {
    // Must be read before the field is set, since afterwards an edit begun here looks the same as
    // one the operator had open.
    const bool startedHere = !rows_.isEditing();
    try {
        rows_.setFieldValue(QStringLiteral("TOMID"), tomId);
        // Posts the whole row, so other edits the operator had pending in it are saved together
        // with the TOMID.
        rows_.post();
        table_.commit();
    } catch (...) {
        // The operator's own unsaved edits stay; a change made here alone goes.
        if (startedHere && rows_.isEditing())
            rows_.cancel();
        throw;
    }
}

int DatasetDefinitionTarget::rowOf(int tip, int sicil) const {
    for (int row = 0; row < rows_.recordCount(); ++row) {
        // Both sides are compared as rounded whole numbers, the same form record() hands out, so a
        // key taken from a record finds its row again.
        if (wholeNumber(rows_.value(row, QStringLiteral("TIP"))) == tip &&
            wholeNumber(rows_.value(row, QStringLiteral("SICIL"))) == sicil)
            return row;
    }
    return -1;
}

void DatasetDefinitionTarget::showDefinition(int tip, int sicil) {
    if (!rows_.isOpen())
        return;
    const int row = rowOf(tip, sicil);
    // -1 means not found and must not reach setRecNo(); the current row then stays.
    if (row >= 0)
        rows_.setRecNo(row);
}
