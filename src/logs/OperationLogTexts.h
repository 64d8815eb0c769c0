#pragma once

#include <QString>
#include <QtGlobal>

struct OperationLogRow;

// The texts the operation-log viewer shows for a row: the operation, the result
// and a description made from the row's numbers and SAAT.
class OperationLogTexts {
public:
    // The operation's name; "Tanımsız İşlem. No: " + the code for an unknown code.
    static QString IslemStr(qint32 islem);
    // "Başarılı" for 1, "Başarısız" for 2, otherwise empty; always empty for a
    // file-start row.
    static QString SonucStr(qint32 islem, qint32 sonuc);
    static QString Aciklama(const OperationLogRow& row);

    // A TOM's 32-bit value as its 12-digit identifier ("0000" and eight
    // upper-case hex digits).
    static QString TomId(qint32 value);

private:
    static QString tomForm(const OperationLogRow& row);
    static QString onSuccess(const OperationLogRow& row, const QString& text);
};
