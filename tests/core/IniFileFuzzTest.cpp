#include "core/IniFile.h"

#include "QtPrinters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

// Random bytes must never crash the reader, never move the keys around them and
// never keep a value that was set from reading back as set.
namespace {

QByteArray randomBytes(QRandomGenerator& random, int length) {
    QByteArray bytes(length, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// A junk line: random bytes without line breaks and without "[", which would make
// it a section header (a legitimate line, not junk).
QByteArray junkLine(QRandomGenerator& random) {
    const int length =
        random.bounded(100) < 5 ? 200000 + random.bounded(50000) : random.bounded(1, 200);
    QByteArray line = randomBytes(random, length);
    for (char& byte : line)
        if (byte == '\n' || byte == '\r' || byte == '[')
            byte = 'x';
    return line;
}

TEST(IniFileFuzz, JunkLinesBetweenKeysChangeNothing) {
    QRandomGenerator random(1254);
    const QList<QByteArray> validLines{
        "[SETUP]",     "ComPort=/dev/ttyS0", "FIRMA=Marvesa Bilişim Teknolojileri Ltd.Şti.",
        "KULLANICI= ", "[SECENEKLER]",       "OtoSil=0"};
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes;
        for (const QByteArray& line : validLines) {
            for (int junk = random.bounded(3); junk > 0; --junk)
                bytes += junkLine(random) + '\n';
            bytes += line + '\n';
        }
        IniFile ini;
        ini.parse(bytes);
        ASSERT_EQ(ini.value("SETUP", "ComPort"), QStringLiteral("/dev/ttyS0")) << round;
        ASSERT_EQ(ini.value("SETUP", "FIRMA"),
                  QStringLiteral("Marvesa Bilişim Teknolojileri Ltd.Şti."));
        ASSERT_EQ(ini.value("SETUP", "KULLANICI"), QStringLiteral(" "));
        ASSERT_EQ(ini.value("SECENEKLER", "OtoSil"), QStringLiteral("0"));
    }
}

TEST(IniFileFuzz, ValuesSetIntoRandomFilesReadBack) {
    QRandomGenerator random(39877);
    for (int round = 0; round < 300; ++round) {
        IniFile ini;
        ini.parse(randomBytes(random, random.bounded(0, 4000)));
        const QString value = QString::fromUtf8(randomBytes(random, random.bounded(0, 40)));
        ini.setValue("SETUP", "ComPort", value);
        const std::optional<QString> inMemory = ini.value("SETUP", "ComPort");
        ASSERT_TRUE(inMemory.has_value()) << round;

        IniFile reread;
        reread.parse(ini.toBytes());
        ASSERT_EQ(reread.value("SETUP", "ComPort"), inMemory) << round;
        // Writing what was read gives the same file again.
        ASSERT_EQ(reread.toBytes(), ini.toBytes()) << round;
    }
}

} // namespace
