#pragma once

#include <QString>
#include <QTime>

class OperatorPrompt;

// What a tour's values must be before they reach TUR, TUR1 and TUR2. The
// numbers are SMALLINT columns, which the database driver would wrap silently,
// so a number out of their range is refused here with a Turkish sentence. Each
// function gives the reason a value is refused, empty when it is accepted.
class TourRules {
public:
    static constexpr qint64 LargestNumber = 32767;
    static constexpr int NameLength = 16;

    // TURNO: 0 to LargestNumber.
    static QString numberProblem(qint64 turNo);
    // AD: up to NameLength letters.
    static QString nameProblem(const QString& name);
    // NMAX: 0 to LargestNumber; the checkpoint list cannot shrink below no rows.
    static QString pointCountProblem(qint64 pointCount);
    // SIRA of a checkpoint: 1 to LargestNumber.
    static QString positionProblem(qint64 position);
    // NOKTA: the SICIL of the chosen checkpoint must fit the SMALLINT column.
    static QString pointProblem(qint64 sicil);
    // A start time (TUR2.SAAT) must be set.
    static QString startTimeProblem(const QTime& start);

    // "Bu Turu silmeyi seçtiniz!!!\nGeri dönülemez olarak silmeyi onaylıyor
    // musunuz?" ("Silme", Yes/No, warning icon, No the default); whether the
    // operator said Yes to deleting a tour.
    static bool confirmDeletion(OperatorPrompt& prompt);
};
