/*
 * Turns the numbers of a LOG row into the Turkish texts of the viewer. The operation code selects
 * both the name and the form of the description, and SONUC decides whether a description may
 * appear: onSuccess and tomForm hold back details that a failed operation did not produce. The
 * functions keep no state and answer unknown codes and results with a text or an empty string, so
 * a damaged entry can still be listed.
 */
#include "OperationLogTexts.h"

#include "OperationLog.h"
#include "OperationLogRow.h"
#include "core/TipNames.h"

namespace {

constexpr qint32 Succeeded = 1;
constexpr qint32 Failed = 2;

QString number(qint32 value) {
    return QString::number(value);
}

QString recordCount(const OperationLogRow& row) {
    return QStringLiteral("Kayıt Sayısı: ") + number(row.ADET);
}

} // namespace

QString OperationLogTexts::IslemStr(qint32 islem) {
    switch (islem) {
    case RecordDownloadCode:
        return QStringLiteral("Kayıt Aktarımı");
    case RecordClearingCode:
        return QStringLiteral("Kayıt Silme");
    case TomListTeachingCode:
        return QStringLiteral("Vardelon'e TOM Öğretme");
    case TomListReadingCode:
        return QStringLiteral("Vardelon'den TOM Listesi Alma");
    case ClockReadingCode:
        return QStringLiteral("Zaman Okuma");
    case ClockSettingCode:
        return QStringLiteral("Zaman Öğretme");
    case ProbeNumberSettingCode:
        return QStringLiteral("Vardelon No Öğretme");
    case ProbeNumberReadingCode:
        return QStringLiteral("Vardelon No Okuma");
    case TomDefinitionCode:
        return QStringLiteral("Bilgisayarda TOM Tanıtma");
    case TomSearchCode:
        return QStringLiteral("Bilgisayarda TOM Arama");
    case BulkTomDefinitionCode:
        return QStringLiteral("Bilgisayarda Çoklu TOM Tanıtma");
    case TomClearingCode:
        return QStringLiteral("Bilgisayarda TOM Silme");
    case AutomaticClearingCode:
        return QStringLiteral("Otomatik Kayıt Silme");
    case FileStartCode:
        return QStringLiteral("Dosya Başlangıcı");
    // Code 0 ends here as well: a file-start entry gets its name only if its row carries code 158
    // instead of the stored 0.
    default:
        return QStringLiteral("Tanımsız İşlem. No: ") + number(islem);
    }
}

QString OperationLogTexts::SonucStr(qint32 islem, qint32 sonuc) {
    // Tested before SONUC, so a file-start row shows no result even if it holds 1 or 2.
    if (islem == FileStartCode)
        return {};
    if (sonuc == Succeeded)
        return QStringLiteral("Başarılı");
    if (sonuc == Failed)
        return QStringLiteral("Başarısız");
    return {};
}

QString OperationLogTexts::Aciklama(const OperationLogRow& row) {
    switch (row.ISLEM) {
    case RecordDownloadCode:
        // Shown whatever the result is, with SAHA2 ahead of SAHA1: ADET 120, SAHA1 4500 and SAHA2
        // 7 read as count 120, probe number 7, counter 4500.
        return recordCount(row) + QStringLiteral("         Vardelon No: ") + number(row.SAHA2) +
               QStringLiteral("         Sayaç: ") + number(row.SAHA1);
    case RecordClearingCode:
    case AutomaticClearingCode:
        // Not passed through onSuccess, so a failed clearing shows its count too.
        return recordCount(row);
    case TomListTeachingCode:
    case TomListReadingCode:
        return onSuccess(row, QStringLiteral("TOM Sayısı: ") + number(row.ADET));
    case ClockReadingCode:
        // SAAT comes padded to 20 characters, so a shorter time has blanks between the label and
        // itself.
        return onSuccess(row, QStringLiteral("Vardelon Zamanı: ") + row.SAAT);
    case ClockSettingCode:
        return onSuccess(row, QStringLiteral("Vardelon'in Zamanı: ") + row.SAAT +
                                  QStringLiteral(" olarak ayarlandı."));
    case ProbeNumberSettingCode:
        return onSuccess(row, QStringLiteral("Vardelon'in Numarası: ") + number(row.ADET) +
                                  QStringLiteral(" olarak ayarlandı."));
    case ProbeNumberReadingCode:
        return onSuccess(row, QStringLiteral("Vardelon'in Numarası: ") + number(row.ADET));
    case TomDefinitionCode:
    case TomSearchCode:
    case BulkTomDefinitionCode:
    case TomClearingCode:
        return tomForm(row);
    default:
        return {};
    }
}

QString OperationLogTexts::TomId(qint32 value) {
    // The unsigned cast makes the top bit part of the digits instead of a sign: 26 gives
    // "00000000001A" and -1 gives "0000FFFFFFFF". Base 16 digits come out in lower case, hence
    // toUpper.
    return QStringLiteral("%1").arg(quint32(value), 12, 16, QLatin1Char('0')).toUpper();
}

QString OperationLogTexts::tomForm(const OperationLogRow& row) {
    // After a failure the TOM value alone is shown, without the number, name and type.
    if (row.SONUC == Failed)
        return TomId(row.SAHA1);
    // A result that is neither 1 nor 2 says nothing reliable about the other fields, so the
    // description stays empty.
    if (row.SONUC != Succeeded)
        return {};
    // The order is number, padded name, type name, identifier: ADET 12 and SAHA1 26 give a text
    // that starts with "12, " and ends with "00000000001A".
    return number(row.ADET) + QStringLiteral(", ") + row.SAAT + QStringLiteral(" ,") +
           TipName(row.SAHA2) + QStringLiteral(" , ") + TomId(row.SAHA1);
}

// `text` is already built when this is called, so building it must be harmless for a failed row as
// well.
QString OperationLogTexts::onSuccess(const OperationLogRow& row, const QString& text) {
    return row.SONUC == Succeeded ? text : QString();
}
