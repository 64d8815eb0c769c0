/*
 * Writes the operator's messages, questions and progress to the terminal as single lines and
 * answers questions without reading any input. Stdout is used by information messages alone, and
 * only when it is not kept for results.
 */
#include "TerminalPrompt.h"

#include <QTextStream>

#include <cstdio>

namespace {

// The two streams are made once and shared by all prompts. Callers that need stderr whatever the
// icon pass Error or Warning.
QTextStream& streamFor(PromptIcon icon) {
    static QTextStream out(stdout);
    static QTextStream err(stderr);
    return (icon == PromptIcon::Error || icon == PromptIcon::Warning) ? err : out;
}

} // namespace

void TerminalPrompt::message(const QString& text, const QString& caption, PromptIcon icon) {
    QTextStream& s = streamFor(resultsOnly_ ? PromptIcon::Error : icon);
    s << caption << ": " << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed()
      << Qt::endl;
}

PromptAnswer TerminalPrompt::ask(const QString& text, const QString& caption, PromptIcon,
                                 PromptButtons buttons, PromptAnswer) {
    const bool yesNo = buttons == PromptButtons::YesNo;
    // The question goes to stderr even when it is answered, so stdout never carries it. The
    // default answer offered by the caller is not used.
    QTextStream& s = streamFor(PromptIcon::Warning);
    s << caption << ": " << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    if (assumeYes_) {
        s << " -> " << (yesNo ? "Evet (--yes)" : "Tamam (--yes)") << Qt::endl;
        return yesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
    // A refusal names the flag that would have agreed, since the run goes on without waiting.
    s << " -> " << (yesNo ? "Hayır" : "Vazgeç") << " (onay için --yes verin)" << Qt::endl;
    return yesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}

void TerminalPrompt::progress(const QString& text, int percent) {
    QTextStream& s = streamFor(PromptIcon::Error);
    s << "[" << percent << "%] " << text << Qt::endl;
}
