/*
 * Cuts a script in one pass from left to right. Each step consumes a comment, a quoted text, a
 * terminator or a single character, and what belongs to the statement gathers in current_.
 * finishStatement() then either stores that text or, for a SET TERM command, changes the
 * terminator that the following steps look for.
 */
#include "SqlScriptSplitter.h"

#include <QRegularExpression>

namespace {

// Keeps a reference to the script, which must outlive the object. The position and the results are
// not reset, so one object serves one run.
class Splitter {
public:
    explicit Splitter(const QString& script) : text_(script) {}

    QStringList run() {
        while (pos_ < text_.size())
            step();
        finishStatement();
        return statements_;
    }

private:
    void step() {
        const QChar c = text_.at(pos_);
        // Comments and quotes are tested before the terminator, which is why a ";" inside them
        // does not cut.
        if (startsWith(u"/*"))
            skipBlockComment();
        else if (startsWith(u"--"))
            skipLineComment();
        else if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            copyQuoted(c);
        else if (startsWith(terminator_)) {
            pos_ += terminator_.size();
            finishStatement();
        } else {
            current_.append(c);
            ++pos_;
        }
    }

    bool startsWith(QStringView token) const {
        return !token.isEmpty() && QStringView(text_).mid(pos_).startsWith(token);
    }

    void skipBlockComment() {
        const qsizetype end = text_.indexOf(QLatin1String("*/"), pos_ + 2);
        pos_ = end < 0 ? text_.size() : end + 2;
        current_.append(QLatin1Char(' '));
    }

    void skipLineComment() {
        const qsizetype end = text_.indexOf(QLatin1Char('\n'), pos_);
        pos_ = end < 0 ? text_.size() : end;
        current_.append(QLatin1Char(' '));
    }

    // Copies a literal or quoted identifier; a doubled quote stays inside it.
    void copyQuoted(QChar quote) {
        current_.append(quote);
        ++pos_;
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_++);
            current_.append(c);
            if (c != quote)
                continue;
            // In 'it''s' the quote after "it" is followed by another, so both are copied and the
            // literal goes on; the one after "s" ends it.
            if (pos_ < text_.size() && text_.at(pos_) == quote) {
                current_.append(quote);
                ++pos_;
                continue;
            }
            return;
        }
    }

    void finishStatement() {
        const QString statement = current_.trimmed();
        current_.clear();
        if (statement.isEmpty())
            return;
        // The old terminator has already been cut off: "SET TERM ^ ;" arrives here as "SET TERM
        // ^", and ^ is captured.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = setTerm.match(statement);
        if (match.hasMatch())
            terminator_ = match.captured(1);
        else
            statements_.append(statement);
    }

    const QString& text_;
    qsizetype pos_ = 0;
    QString terminator_ = QStringLiteral(";");
    QString current_;
    QStringList statements_;
};

} // namespace

QStringList SqlScriptSplitter::split(const QString& script) {
    return Splitter(script).run();
}
