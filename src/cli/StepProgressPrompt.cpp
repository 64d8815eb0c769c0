#include "StepProgressPrompt.h"

// The step is the text before its counts ("Kayıtlar okunuyor: 3 / 10").
void StepProgressPrompt::progress(const QString& text, int percent) {
    const QString step = text.section(QLatin1Char(':'), 0, 0);
    if (step == lastStep_ && percent == lastPercent_)
        return;
    lastStep_ = step;
    lastPercent_ = percent;
    if (!text.isEmpty())
        target_.progress(text, percent);
}
