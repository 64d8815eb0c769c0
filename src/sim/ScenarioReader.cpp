/*
 * Turns JSON text into a SimScenario, checking each value on the way. Every object is wrapped in
 * Fields, which refuses unknown keys at once and builds the dotted names used in error texts. The
 * value helpers either return a checked value or throw, so a caller gets a complete scenario or
 * none. Limits here come from number widths and text formats; whether the values fit a probe's
 * memory depends on its layout and is left to ScenarioLoader. Several absent keys stay empty
 * optionals, so that the loader can tell them from a given zero.
 */
#include "sim/ScenarioReader.h"

#include "core/AppError.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTime>

#include <cmath>

namespace {

// The noreturn mark lets recordKind end in a call to this without returning a value.
[[noreturn]] void fail(const QString& message) {
    throw AppError(message);
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The scenario's dates belong to the probe's century.
bool inProbeCentury(const QDate& date) {
    return date.isValid() && date.year() >= 2000 && date.year() <= 2099;
}

qint64 integerValue(const QJsonValue& value, const QString& name, qint64 min, qint64 max) {
    const double number = value.toDouble(std::nan(""));
    // Written so that NaN (not a number at all) fails too.
    if (!value.isDouble() || !(number >= double(min) && number <= double(max)) ||
        number != std::trunc(number))
        fail(QStringLiteral("Senaryoda %1 %2 ile %3 arasında bir tam sayı olmalı.")
                 .arg(quoted(name))
                 .arg(min)
                 .arg(max));
    return qint64(number);
}

// A missing key yields an undefined value, which is not a string, so calling this without checking
// has() first makes the key mandatory.
QString textValue(const QJsonValue& value, const QString& name) {
    if (!value.isString())
        fail(QStringLiteral("Senaryoda %1 bir metin olmalı.").arg(quoted(name)));
    return value.toString();
}

// An empty text passes, so a caller that needs digits must test for that itself, as tomValue does.
// The check is needed because Qt's hexadecimal conversions are more lenient: toULongLong accepts a
// prefix or surrounding spaces, and fromHex skips characters that are not digits.
bool isHexDigits(const QString& text) {
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// A TOM value: a number, or up to twelve hexadecimal digits ("0x" allowed), so
// that a TOMID copied from the program reads as its TOM.
quint32 tomValue(const QJsonValue& value, const QString& name) {
    // A JSON number is decimal and a text is hexadecimal: 305419896 and "12345678" are the same
    // TOM. The text "305419896" is refused, because read as hexadecimal it needs more than 32
    // bits.
    if (value.isDouble())
        return quint32(integerValue(value, name, 0, 0xFFFFFFFFLL));
    // Any other JSON type becomes an empty text here and fails below with the same message.
    QString text = value.isString() ? value.toString() : QString();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    // The digits are counted after the prefix is removed, and a second "0x" fails because x is not
    // a digit.
    bool ok = !text.isEmpty() && text.size() <= 12 && isHexDigits(text);
    const qulonglong number = ok ? text.toULongLong(&ok, 16) : 0;
    // Twelve digits are allowed, but the value must still fit 32 bits: "00000012AB34" passes,
    // "000100000000" does not.
    if (!ok || number > 0xFFFFFFFFULL)
        fail(QStringLiteral("Senaryoda %1 bir TOM değeri olmalı: 0 ile 4294967295 arasında bir "
                            "sayı ya da en çok 12 onaltılık rakam.")
                 .arg(quoted(name)));
    return quint32(number);
}

// Spaces between the bytes are refused, and so is an odd digit count, which would leave half a
// byte. An empty text gives an empty array.
QByteArray hexBytes(const QJsonValue& value, const QString& name) {
    const QString text = textValue(value, name);
    if (text.size() % 2 != 0 || !isHexDigits(text))
        fail(QStringLiteral("Senaryoda %1 çift sayıda onaltılık rakamdan oluşmalı.")
                 .arg(quoted(name)));
    return QByteArray::fromHex(text.toLatin1());
}

// Texts the probe keeps as single bytes.
QByteArray byteText(const QJsonValue& value, const QString& name, int maxLength) {
    // With ASCII only, each character becomes exactly one byte, so the limit on characters is also
    // a limit on bytes. Shorter texts are returned unpadded.
    const QString text = textValue(value, name);
    bool fits = text.size() <= maxLength;
    for (const QChar c : text)
        fits = fits && c.unicode() < 0x80;
    if (!fits)
        fail(QStringLiteral("Senaryoda %1 en çok %2 ASCII karakterden oluşmalı.")
                 .arg(quoted(name))
                 .arg(maxLength));
    return text.toLatin1();
}

// The keys of one JSON object under a path such as "records[2]", with the
// checks every key shares.
class Fields {
public:
    // The value must be an object before its keys are looked at. The root has an empty path, so
    // its error uses a word for the root instead of an empty pair of quotes.
    Fields(const QJsonValue& value, const QString& path, const QStringList& known) : path_(path) {
        if (!value.isObject())
            fail(QStringLiteral("Senaryoda %1 bir JSON nesnesi olmalı.")
                     .arg(quoted(path.isEmpty() ? QStringLiteral("kök") : path)));
        object_ = value.toObject();
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!known.contains(it.key()))
                fail(QStringLiteral("Senaryoda bilinmeyen anahtar: %1.")
                         .arg(quoted(name(it.key()))));
        }
    }

    // Path "records[2]" and key "tom" give "records[2].tom"; at the root the key stands alone.
    QString name(const QString& key) const {
        return path_.isEmpty() ? key : path_ + QLatin1Char('.') + key;
    }
    // A key whose value is null counts as present, so it fails its type check instead of taking
    // the default.
    bool has(const QString& key) const { return object_.contains(key); }
    QJsonValue value(const QString& key) const { return object_.value(key); }

    // The result is cast to T without a further check, so min and max must lie within T's range.
    template <typename T>
    std::optional<T> integer(const QString& key, qint64 min, qint64 max) const {
        if (!has(key))
            return std::nullopt;
        return T(integerValue(value(key), name(key), min, max));
    }
    std::optional<bool> boolean(const QString& key) const {
        if (!has(key))
            return std::nullopt;
        if (!value(key).isBool())
            fail(QStringLiteral("Senaryoda %1 true ya da false olmalı.").arg(quoted(name(key))));
        return value(key).toBool();
    }
    // A missing array and an empty one give the same result, so callers can loop without asking
    // has() first.
    QJsonArray array(const QString& key) const {
        if (!has(key))
            return {};
        if (!value(key).isArray())
            fail(QStringLiteral("Senaryoda %1 bir JSON dizisi olmalı.").arg(quoted(name(key))));
        return value(key).toArray();
    }

private:
    QJsonObject object_;
    QString path_;
};

QString itemName(const QString& key, qsizetype index) {
    return key + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QList<quint32> tomValues(const Fields& fields, const QString& key) {
    QList<quint32> values;
    const QJsonArray array = fields.array(key);
    for (qsizetype i = 0; i < array.size(); ++i)
        values.append(tomValue(array.at(i), fields.name(itemName(key, i))));
    return values;
}

quint8 recordKind(const QJsonValue& value, const QString& name) {
    if (value.isDouble()) {
        const auto bits = integerValue(value, name, 0, 0xFF);
        // Only the top three bits may be set: 0x60 passes, while 0x21 falls through to the error
        // at the end. The loader ORs this value into a byte of the encoded time, where lower bits
        // would change the time. A number is also the only way to set 0x80, which has no name.
        if ((bits & ~0xE0) == 0)
            return quint8(bits);
    } else if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("tom"))
            return 0x00;
        if (text == QLatin1String("metal"))
            return 0x20;
        if (text == QLatin1String("many"))
            return 0x40;
    }
    fail(QStringLiteral("Senaryoda %1 \"tom\", \"metal\", \"many\" ya da bitleri 0xE0 içinde "
                        "kalan bir sayı olmalı.")
             .arg(quoted(name)));
}

SimRecord readRecord(const QJsonValue& value, const QString& path) {
    const Fields fields(value, path,
                        {QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("kind"),
                         QStringLiteral("tom"), QStringLiteral("address")});
    // These three are checked up front so that a missing one is reported as missing rather than as
    // having the wrong type. The kind and the address may be left out.
    for (const QString& key :
         {QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("tom")}) {
        if (!fields.has(key))
            fail(QStringLiteral("Senaryoda %1 eksik.").arg(quoted(fields.name(key))));
    }
    const QDate date = QDate::fromString(
        textValue(fields.value(QStringLiteral("date")), fields.name(QStringLiteral("date"))),
        QStringLiteral("yyyy-MM-dd"));
    // A day that does not exist, such as 2009-02-30, parses to an invalid date and is refused here
    // along with years outside the range.
    if (!inProbeCentury(date))
        fail(QStringLiteral("Senaryoda %1 2000-2099 yılları içinde yyyy-aa-gg biçiminde bir "
                            "tarih olmalı.")
                 .arg(quoted(fields.name(QStringLiteral("date")))));
    const QTime time = QTime::fromString(
        textValue(fields.value(QStringLiteral("time")), fields.name(QStringLiteral("time"))),
        QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        fail(QStringLiteral("Senaryoda %1 ss:dd:nn biçiminde bir saat olmalı.")
                 .arg(quoted(fields.name(QStringLiteral("time")))));
    SimRecord record;
    record.time = QDateTime(date, time);
    record.tom = tomValue(fields.value(QStringLiteral("tom")), fields.name(QStringLiteral("tom")));
    // The test is needed because recordKind refuses an absent value; without the key the record
    // keeps the kind bits SimRecord starts with.
    if (fields.has(QStringLiteral("kind")))
        record.kindBits =
            recordKind(fields.value(QStringLiteral("kind")), fields.name(QStringLiteral("kind")));
    // Left empty when absent, which tells the loader to use the slot after the previous record.
    record.address = fields.integer<quint32>(QStringLiteral("address"), 0, 0xFFFFFFFFLL);
    return record;
}

// Each number is checked only for fitting 32 bits. How start and end relate to each other and to
// the memory is tested in ringBounds, once the layout and its defaults are known.
SimRing readRing(const QJsonValue& value) {
    const Fields fields(value, QStringLiteral("ring"),
                        {QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("read"),
                         QStringLiteral("write")});
    SimRing ring;
    ring.start = fields.integer<quint32>(QStringLiteral("start"), 0, 0xFFFFFFFFLL);
    ring.end = fields.integer<quint32>(QStringLiteral("end"), 0, 0xFFFFFFFFLL);
    ring.readPointer = fields.integer<quint32>(QStringLiteral("read"), 0, 0xFFFFFFFFLL);
    ring.writePointer = fields.integer<quint32>(QStringLiteral("write"), 0, 0xFFFFFFFFLL);
    return ring;
}

SimVersion readVersion(const QJsonValue& value) {
    const Fields fields(value, QStringLiteral("version"),
                        {QStringLiteral("minor"), QStringLiteral("major"), QStringLiteral("text")});
    SimVersion version;
    version.minor = fields.integer<quint8>(QStringLiteral("minor"), 0, 255);
    version.major = fields.integer<quint8>(QStringLiteral("major"), 0, 255);
    // The limit of 24 matches the room the loader replaces in the identification.
    if (fields.has(QStringLiteral("text")))
        version.text =
            byteText(fields.value(QStringLiteral("text")), fields.name(QStringLiteral("text")), 24);
    return version;
}

SimPatch readPatch(const QJsonValue& value, const QString& path) {
    const Fields fields(value, path,
                        {QStringLiteral("area"), QStringLiteral("address"), QStringLiteral("hex")});
    SimPatch patch;
    // The area and the hex text are mandatory, because their helpers refuse an absent value,
    // whereas a missing address means 0.
    const QString area =
        textValue(fields.value(QStringLiteral("area")), fields.name(QStringLiteral("area")));
    if (area != QLatin1String("control") && area != QLatin1String("data"))
        fail(QStringLiteral("Senaryoda %1 \"control\" ya da \"data\" olmalı.")
                 .arg(quoted(fields.name(QStringLiteral("area")))));
    // After the check above, anything that is not "control" is "data", so one flag is enough.
    patch.control = area == QLatin1String("control");
    patch.address = fields.integer<quint32>(QStringLiteral("address"), 0, 0xFFFFFFFFLL).value_or(0);
    patch.bytes = hexBytes(fields.value(QStringLiteral("hex")), fields.name(QStringLiteral("hex")));
    return patch;
}

SimFaults readFaults(const QJsonValue& value) {
    const Fields fields(value, QStringLiteral("faults"),
                        {QStringLiteral("noiseBytes"), QStringLiteral("noise"),
                         QStringLiteral("badChecksumEvery"), QStringLiteral("silentAfter"),
                         QStringLiteral("silentWakeup"), QStringLiteral("unplugAfter"),
                         QStringLiteral("replugAfterMs"), QStringLiteral("acceptText"),
                         QStringLiteral("extraPackets"), QStringLiteral("wrongAcknowledgement")});
    SimFaults faults;
    faults.noiseBytes = fields.integer<int>(QStringLiteral("noiseBytes"), 0, 1000).value_or(0);
    if (fields.has(QStringLiteral("noise")))
        faults.noise =
            hexBytes(fields.value(QStringLiteral("noise")), fields.name(QStringLiteral("noise")));
    faults.badChecksumEvery =
        fields.integer<int>(QStringLiteral("badChecksumEvery"), 0, 1000000).value_or(0);
    // This and unplugAfter have no fallback value, so a given 0 stays distinct from an absent key.
    // The other counts treat absence as 0.
    faults.silentAfter = fields.integer<int>(QStringLiteral("silentAfter"), 0, 1000000000);
    faults.silentWakeup = fields.boolean(QStringLiteral("silentWakeup")).value_or(false);
    faults.unplugAfter = fields.integer<int>(QStringLiteral("unplugAfter"), 0, 1000000000);
    // The upper limit is one day in milliseconds; without the key the value is one second.
    faults.replugAfterMs =
        fields.integer<int>(QStringLiteral("replugAfterMs"), 0, 86400000).value_or(1000);
    if (fields.has(QStringLiteral("acceptText")))
        faults.acceptText = byteText(fields.value(QStringLiteral("acceptText")),
                                     fields.name(QStringLiteral("acceptText")), 8);
    faults.extraPackets = fields.integer<int>(QStringLiteral("extraPackets"), 0, 100).value_or(0);
    faults.wrongAcknowledgement =
        fields.boolean(QStringLiteral("wrongAcknowledgement")).value_or(false);
    return faults;
}

QDateTime clockStart(const QJsonValue& value) {
    const QString name = QStringLiteral("clock");
    const QDateTime time =
        QDateTime::fromString(textValue(value, name), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The time part is required too: a bare date does not match the format and parses as invalid.
    if (!time.isValid() || !inProbeCentury(time.date()))
        fail(QStringLiteral("Senaryoda %1 2000-2099 yılları içinde \"yyyy-aa-gg ss:dd:nn\" "
                            "biçiminde bir zaman olmalı.")
                 .arg(quoted(name)));
    return time;
}

void readProbeValues(const Fields& fields, SimScenario& scenario) {
    scenario.probeNumber = fields.integer<quint16>(QStringLiteral("probeNumber"), 0, 0xFFFF);
    // All 32 bits are accepted here although Serial stores only two bytes; the loader refuses a
    // number too large for the probe in use.
    scenario.serialNumber =
        fields.integer<quint32>(QStringLiteral("serialNumber"), 0, 0xFFFFFFFFLL);
    scenario.batteryMillivolts =
        fields.integer<quint16>(QStringLiteral("batteryMillivolts"), 0, 0xFFFF);
    // The upper bound is the largest value of the three-byte counter field that both layouts have.
    scenario.counter = fields.integer<quint32>(QStringLiteral("counter"), 0, 0xFFFFFF);
    scenario.sleepAfterMs = fields.integer<int>(QStringLiteral("sleepAfterMs"), 0, 86400000);
}

void readMemories(const Fields& fields, SimScenario& scenario) {
    const QJsonArray records = fields.array(QStringLiteral("records"));
    // File order is kept, and it matters: records without an address follow the one before them,
    // and patches are applied one after another.
    for (qsizetype i = 0; i < records.size(); ++i)
        scenario.records.append(readRecord(records.at(i), itemName(QStringLiteral("records"), i)));
    scenario.tomList = tomValues(fields, QStringLiteral("tomList"));
    scenario.touchedToms = tomValues(fields, QStringLiteral("touchedToms"));
    if (fields.has(QStringLiteral("ring")))
        scenario.ring = readRing(fields.value(QStringLiteral("ring")));
    const QJsonArray patches = fields.array(QStringLiteral("memory"));
    for (qsizetype i = 0; i < patches.size(); ++i)
        scenario.patches.append(readPatch(patches.at(i), itemName(QStringLiteral("memory"), i)));
}

} // namespace

SimScenario ScenarioReader::read(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("Senaryo dosyası geçerli bir JSON değil: %1 (%2. bayt).")
                 .arg(error.errorString())
                 .arg(error.offset));
    // A root that is an array is valid JSON but not a scenario. It is passed on as a null value,
    // so that Fields refuses it with the same error as any other value that should be an object.
    const Fields fields(
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(), QString(),
        {QStringLiteral("records"), QStringLiteral("tomList"), QStringLiteral("touchedToms"),
         QStringLiteral("probeNumber"), QStringLiteral("serialNumber"),
         QStringLiteral("batteryMillivolts"), QStringLiteral("counter"), QStringLiteral("ring"),
         QStringLiteral("clock"), QStringLiteral("clockRunning"), QStringLiteral("version"),
         QStringLiteral("memory"), QStringLiteral("sleepAfterMs"), QStringLiteral("faults")});
    SimScenario scenario;
    readProbeValues(fields, scenario);
    readMemories(fields, scenario);
    // Without the key the start stays empty and the loader takes the application clock's current
    // time.
    if (fields.has(QStringLiteral("clock")))
        scenario.clockStart = clockStart(fields.value(QStringLiteral("clock")));
    scenario.clockRunning = fields.boolean(QStringLiteral("clockRunning")).value_or(true);
    if (fields.has(QStringLiteral("version")))
        scenario.version = readVersion(fields.value(QStringLiteral("version")));
    if (fields.has(QStringLiteral("faults")))
        scenario.faults = readFaults(fields.value(QStringLiteral("faults")));
    return scenario;
}

SimScenario ScenarioReader::readFile(const QString& path) {
    QFile file(path);
    // Both texts go into one arg call, so a "%2" inside the path is not mistaken for the second
    // placeholder.
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Senaryo dosyası açılamadı: %1 (%2).").arg(path, file.errorString()));
    // Errors in the contents come from read and name the key or the byte offset, but not the
    // file's path.
    return read(file.readAll());
}
