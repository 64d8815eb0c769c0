#include "HexToInt.h"

#include "core/AppError.h"

namespace {

// The value of one upper-case digit, or -1 for anything else. Only ASCII digits
// count: other scripts' digits are not part of a TOMID.
int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

qint32 HexToInt(const QString& text) {
    const QString upper = text.toUpper();
    // Each digit weighs 16 to the power of its place, in 32-bit arithmetic: from the
    // ninth digit from the right on the weight is 0. Multiplying the running sum by
    // 16 before adding the next digit gives the same sum modulo 2^32 (Horner), and
    // unsigned arithmetic wraps without undefined behaviour.
    quint32 sum = 0;
    for (const QChar c : upper) {
        const int value = digitValue(c);
        if (value < 0)
            throw AppError(QStringLiteral("'%1' geçerli bir tamsayı değil.").arg(text));
        sum = sum * 16u + static_cast<quint32>(value);
    }
    return static_cast<qint32>(sum);
}
