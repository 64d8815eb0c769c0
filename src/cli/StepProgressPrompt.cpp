#include "StepProgressPrompt.h"

#include <QRegularExpression>

// The step is the text before its counts ("Kayıtlar okunuyor: " of
// "Kayıtlar okunuyor: 3 / 10"; nothing of the teaching's bare "3 / 10").
void StepProgressPrompt::progress(const QString& text, int percent) {
    static const QRegularExpression counts(QStringLiteral("\\d+ / \\d+$"));
    const QString step = QString(text).remove(counts);
    if (step == lastStep_ && percent == lastPercent_)
        return;
    lastStep_ = step;
    lastPercent_ = percent;
    if (!text.isEmpty())
        target_.progress(text, percent);
}
