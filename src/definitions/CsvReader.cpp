#include "CsvReader.h"

#include "core/Windows1254Codec.h"

#include <QStringDecoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QChar quote = QLatin1Char('"');

bool isBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The position after the line break at `pos`; CRLF is one break.
qsizetype afterBreak(const QString& text, qsizetype pos) {
    if (text.at(pos) == QLatin1Char('\r') && pos + 1 < text.size() &&
        text.at(pos + 1) == QLatin1Char('\n'))
        return pos + 2;
    return pos + 1;
}

// Splits decoded text into records, counting physical lines as it goes (also
// the line breaks inside quoted fields).
class RecordSplitter {
public:
    RecordSplitter(const QString& text, QChar separator) : text_(text), separator_(separator) {}

    QList<CsvRecord> split() {
        QList<CsvRecord> records;
        while (pos_ < text_.size())
            records.append(nextRecord());
        return records;
    }

private:
    CsvRecord nextRecord() {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            record.fields.append(nextField(record));
            if (pos_ >= text_.size())
                return record;
            if (text_.at(pos_) == separator_) {
                ++pos_;
                continue;
            }
            pos_ = afterBreak(text_, pos_);
            ++line_;
            return record;
        }
    }

    QString nextField(CsvRecord& record) {
        if (pos_ < text_.size() && text_.at(pos_) == quote)
            return quotedField(record);
        return plainField();
    }

    QString plainField() {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_.at(pos_) != separator_ && !isBreak(text_.at(pos_)))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    // What follows the closing quote up to the separator is kept as it stands
    // ("ab"c gives abc): a hand-edited file is read as its writer meant it.
    QString quotedField(CsvRecord& record) {
        QString field;
        ++pos_;
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_);
            if (c == quote) {
                if (pos_ + 1 < text_.size() && text_.at(pos_ + 1) == quote) {
                    field += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return field + plainField();
            }
            if (isBreak(c)) {
                field += QLatin1Char('\n');
                pos_ = afterBreak(text_, pos_);
                ++line_;
                continue;
            }
            field += c;
            ++pos_;
        }
        record.unterminatedQuote = true;
        return field;
    }

    const QString& text_;
    const QChar separator_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

} // namespace

QList<CsvRecord> CsvReader::read(const QByteArray& bytes) {
    const QString text = decode(bytes);
    return RecordSplitter(text, separatorOf(text)).split();
}

QString CsvReader::decode(const QByteArray& bytes) {
    const QByteArray body = bytes.startsWith(utf8Bom) ? bytes.mid(utf8Bom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return Windows1254Codec::decode(body);
}

// Counted over the first record only: the separators inside later names and
// addresses say nothing about the file's.
QChar CsvReader::separatorOf(const QString& text) {
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == quote)
            quoted = !quoted;
        else if (!quoted && isBreak(c))
            break;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
    }
    return commas > semicolons ? QLatin1Char(',') : QLatin1Char(';');
}
