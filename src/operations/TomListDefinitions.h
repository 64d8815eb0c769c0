#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One definition as the probe's TOM list receives it.
struct TaughtTom {
    int tip = 0;
    int sicil = 0;
    QString ad;
    QString tomId;     // as stored, without surrounding blanks
    quint32 value = 0; // the TOM's 32-bit value, what the probe's list holds

    // The TOMID in the form the download matches: "0000" and eight upper-case digits.
    QString upperTomId() const { return tomId.toUpper(); }
};

// The definitions that carry a TOM (TANIMLAR rows whose TOMID is not blank), read
// from the main connection in the order the probe's list takes them: ascending
// TOM value, which is the TOMID compared without letter case; definitions with
// equal TOMIDs follow each other by TIP and SICIL. The order is made here rather
// than by the server: its collation puts a lower-case TOMID after every
// upper-case one, so a TOMID typed in lower case would sort out of place.
//
// A TOMID is taken when it is twelve hexadecimal digits in either case whose
// first four are zeros, the only form a TOM's identifier has; anything else
// would reach the probe as a different TOM (HexToInt keeps the last eight digits
// and stops at no stray character) and is listed in `refused` instead, by the
// definition's kind, number and name, so that nothing is taught until it is mended.
class TomListDefinitions {
public:
    // AppError with the server's message when TANIMLAR cannot be read.
    static TomListDefinitions read(const QSqlDatabase& database);
    // Whether `tomId` (surrounding blanks ignored) is a TOMID the probe can learn.
    static bool isTeachable(const QString& tomId);

    const QList<TaughtTom>& toms() const { return toms_; }
    // "Ad (Kind SICIL): TOMID" of each definition whose TOMID is not teachable.
    const QStringList& refused() const { return refused_; }
    // Every definition that carries a TOM, taught or refused.
    int count() const { return int(toms_.size() + refused_.size()); }

private:
    void take(int tip, int sicil, const QString& ad, const QString& tomId);

    QList<TaughtTom> toms_;
    QStringList refused_;
};
