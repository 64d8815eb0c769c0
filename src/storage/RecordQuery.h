#pragma once

#include <QString>

class OperatorPrompt;
class TFrZData;

// The SELECT text over the patrol tables of every year (DE + year) that exists
// within [dateFrom, dateTo], both day counts and inclusive: one select per year,
// joined by "\nunion\n", each row with the name AD of its definition (TANIMLAR)
// and its year as Dosya. probeNo > 0 keeps that probe's reads only.
//
// The empty text when no year table of the period exists (also when dateFrom lies
// in a later year than dateTo, or a bound is not a valid date); then, when
// showMessage is set, the operator is told once. The table list is read on ZCon;
// an error there is raised (AppError). No row is read here: the caller opens the
// text (see RecordQueryReader for the ordered rows).
QString BuildRecordQuery(TFrZData& data, double dateFrom, double dateTo, qint32 probeNo,
                         bool showMessage, OperatorPrompt& prompt);
// The same on the program's data module FrZData.
QString BuildRecordQuery(double dateFrom, double dateTo, qint32 probeNo, bool showMessage,
                         OperatorPrompt& prompt);
