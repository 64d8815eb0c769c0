/*
 * Checks how one operation log row is turned into the three texts shown for it: the operation
 * name, the result and the description. A table of cases pairs the number fields and the SAAT text
 * with the expected strings; the loop copies each case into an OperationLogRow and compares the
 * three results. The meaning of ADET, SAHA1, SAHA2 and SAAT depends on ISLEM, which is why the
 * table goes through the codes one by one.
 */
#include "logs/OperationLogTexts.h"

#include "logs/OperationLogRow.h"

#include <gtest/gtest.h>

namespace {

// Pads on the left to the column width, counted in characters after UTF-8 decoding: "Ayşe" is 5
// bytes but 4 characters and gets 16 blanks. Empty text becomes all blanks.
QString padded(const char* text) {
    return QString::fromUtf8(text).rightJustified(OperationLogRow::SaatWidth, QLatin1Char(' '));
}

struct TextCase {
    qint32 islem;
    // 1 reads as "Başarılı" and 2 as "Başarısız"; 0 and 3 give an empty text, and so does code 158
    // even with 1.
    qint32 sonuc;
    qint32 adet;
    // Shown as a signed decimal counter for code 1, but as an unsigned 12-digit hex TOM number for
    // codes 9 to 12: -1 reads "-1" in the first case and "0000FFFFFFFF" in the second.
    qint32 saha1;
    // A Vardelon number for code 1 and a kind for codes 9 and 10, where 1 is "Güvenlik Görevlisi",
    // 2 is "Kontrol Noktası" and the unknown 9 reads "Geçersiz...".
    qint32 saha2;
    // Holds a time for codes 5 and 6 and a name for codes 9 to 12. Its padding stays in the
    // description: the 19-character time gets one blank, hence the two blanks after "Vardelon
    // Zamanı:".
    const char* saat;
    const char* islemStr;
    const char* sonucStr;
    QString aciklama;
};

TEST(OperationLogTexts, RowsReadAsTheCodeTableSays) {
    const QString blanks16(16, QLatin1Char(' '));
    // Several codes appear with both results because the description can depend on the result.
    // Codes 3, 4 and 6 have none after a failure, code 9 shrinks to the bare TOM number, and code
    // 1 reads the same either way. Unknown codes, negative ones included, put their number into
    // the operation name.
    const TextCase cases[] = {
        {1, 2, 5, 100, 3, "", "Kayıt Aktarımı", "Başarısız",
         QStringLiteral("Kayıt Sayısı: 5         Vardelon No: 3         Sayaç: 100")},
        {1, 1, 0, -1, 65535, "", "Kayıt Aktarımı", "Başarılı",
         QStringLiteral("Kayıt Sayısı: 0         Vardelon No: 65535         Sayaç: -1")},
        {2, 2, 40, 0, 0, "", "Kayıt Silme", "Başarısız", QStringLiteral("Kayıt Sayısı: 40")},
        {13, 1, 40, 0, 0, "", "Otomatik Kayıt Silme", "Başarılı",
         QStringLiteral("Kayıt Sayısı: 40")},
        {3, 2, 12, 0, 0, "", "Vardelon'e TOM Öğretme", "Başarısız", QString()},
        {3, 1, 12, 0, 0, "", "Vardelon'e TOM Öğretme", "Başarılı",
         QStringLiteral("TOM Sayısı: 12")},
        {4, 1, 250, 0, 0, "", "Vardelon'den TOM Listesi Alma", "Başarılı",
         QStringLiteral("TOM Sayısı: 250")},
        {4, 2, 250, 0, 0, "", "Vardelon'den TOM Listesi Alma", "Başarısız", QString()},
        {5, 1, 0, 0, 0, "15.06.2014 09:30:00", "Zaman Okuma", "Başarılı",
         QStringLiteral("Vardelon Zamanı:  15.06.2014 09:30:00")},
        {6, 1, 0, 0, 0, "15.06.2014 09:30:00", "Zaman Öğretme", "Başarılı",
         QStringLiteral("Vardelon'in Zamanı:  15.06.2014 09:30:00 olarak ayarlandı.")},
        {6, 2, 0, 0, 0, "15.06.2014 09:30:00", "Zaman Öğretme", "Başarısız", QString()},
        {7, 1, 42, 0, 0, "", "Vardelon No Öğretme", "Başarılı",
         QStringLiteral("Vardelon'in Numarası: 42 olarak ayarlandı.")},
        {8, 1, 42, 0, 0, "", "Vardelon No Okuma", "Başarılı",
         QStringLiteral("Vardelon'in Numarası: 42")},
        {8, 0, 42, 0, 0, "", "Vardelon No Okuma", "", QString()},
        {9, 2, 7, 255, 2, "Ayşe", "Bilgisayarda TOM Tanıtma", "Başarısız",
         QStringLiteral("0000000000FF")},
        {9, 1, 7, 255, 2, "Ayşe", "Bilgisayarda TOM Tanıtma", "Başarılı",
         QStringLiteral("7, ") + blanks16 + QStringLiteral("Ayşe ,Kontrol Noktası , 0000000000FF")},
        {9, 1, 7, 255, 9, "Ayşe", "Bilgisayarda TOM Tanıtma", "Başarılı",
         QStringLiteral("7, ") + blanks16 + QStringLiteral("Ayşe ,Geçersiz... , 0000000000FF")},
        {9, 3, 7, 255, 2, "Ayşe", "Bilgisayarda TOM Tanıtma", "", QString()},
        {10, 1, 3, int(0xA1B2C3D4), 1, "Mehmet Öz", "Bilgisayarda TOM Arama", "Başarılı",
         QStringLiteral("3,            Mehmet Öz ,Güvenlik Görevlisi , 0000A1B2C3D4")},
        {11, 2, 3, 0x1F, 4, "Kamyon", "Bilgisayarda Çoklu TOM Tanıtma", "Başarısız",
         QStringLiteral("00000000001F")},
        {12, 2, 3, -1, 3, "Yangın", "Bilgisayarda TOM Silme", "Başarısız",
         QStringLiteral("0000FFFFFFFF")},
        {158, 1, 0, 0, 0, "", "Dosya Başlangıcı", "", QString()},
        {99, 1, 5, 0, 0, "", "Tanımsız İşlem. No: 99", "Başarılı", QString()},
        {0, 0, 0, 0, 0, "", "Tanımsız İşlem. No: 0", "", QString()},
        {-7, 2, 0, 0, 0, "", "Tanımsız İşlem. No: -7", "Başarısız", QString()},
    };
    for (const TextCase& c : cases) {
        OperationLogRow row;
        row.ISLEM = c.islem;
        row.SONUC = c.sonuc;
        row.ADET = c.adet;
        row.SAHA1 = c.saha1;
        row.SAHA2 = c.saha2;
        row.SAAT = padded(c.saat);
        // Names the case in a failure message, since the checks share the same lines for the whole
        // table.
        SCOPED_TRACE(testing::Message() << "ISLEM " << c.islem << " SONUC " << c.sonuc);
        EXPECT_EQ(OperationLogTexts::IslemStr(row.ISLEM).toStdString(), c.islemStr);
        EXPECT_EQ(OperationLogTexts::SonucStr(row.ISLEM, row.SONUC).toStdString(), c.sonucStr);
        EXPECT_EQ(OperationLogTexts::Aciklama(row).toStdString(), c.aciklama.toStdString());
    }
}

} // namespace
