/*
 * Turns bytes read from a descriptor into lines, offers each parsed TOM to the model and writes
 * one answer per line. Bytes gather in pending_ until a newline completes a line, so a line may
 * arrive over several reads. Once the input ends, the poll set stays empty and nothing more is
 * read.
 */
#include "sim/TouchInput.h"

#include "sim/FirmwareModel.h"

#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace {

constexpr int ValueDigits = 8;
constexpr char TomIdPrefix[] = "0000";
// A line longer than this is no TOM; what came of it so far is dropped.
constexpr qsizetype LongestLine = 256;

// For 0x12ABCD the digits are padded to "0012ABCD", giving "00000012ABCD".
QByteArray tomId(quint32 tom) {
    return TomIdPrefix + QByteArray::number(tom, 16).rightJustified(ValueDigits, '0').toUpper();
}

void putLine(std::FILE* stream, const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

TouchInput::TouchInput(FirmwareModel& model, int input, std::FILE* answers, std::FILE* errors)
    : model_(model), input_(input), answers_(answers), errors_(errors) {}

std::optional<quint32> TouchInput::parse(const QByteArray& line) {
    QByteArray digits = line.trimmed();
    if (digits.size() == ValueDigits + 4 && digits.startsWith(TomIdPrefix))
        digits = digits.mid(4);
    if (digits.size() != ValueDigits)
        return std::nullopt;
    // toULong alone would also take a sign or a "0x" prefix, so each character must be a
    // hexadecimal digit.
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return quint32(digits.toULong(nullptr, 16));
}

QByteArray TouchInput::take(const QByteArray& line) {
    const std::optional<quint32> tom = parse(line);
    if (!tom) {
        putLine(errors_, "Dokunma satırı bir TOM değil, yok sayıldı (8 onaltılık rakam ya da "
                         "\"0000\" ile başlayan 12 rakam olmalı): \"" +
                             line.left(LongestLine) + '"');
        return "HATA";
    }
    if (!model_.touch(*tom))
        return "DOLU " + tomId(*tom);
    return "TOM " + tomId(*tom) + ' ' + QByteArray::number(model_.touchedPointer());
}

std::vector<pollfd> TouchInput::pollSet() const {
    if (ended_)
        return {};
    return {pollfd{input_, POLLIN, 0}};
}

void TouchInput::handle(const std::vector<pollfd>& ready) {
    for (const pollfd& fd : ready) {
        // A hang-up or error may come without POLLIN; reading then is what discovers the end and
        // sets ended_.
        if (fd.fd == input_ && (fd.revents & (POLLIN | POLLHUP | POLLERR)))
            readInput();
    }
}

void TouchInput::readInput() {
    char buffer[512];
    const ssize_t got = ::read(input_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        ended_ = true;
        // A last line without a newline still gets its answer, unless it is the tail of one
        // already answered.
        if (!pending_.isEmpty() && !skippingRest_)
            takeLine(pending_);
        pending_.clear();
        return;
    }
    pending_.append(buffer, got);
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        if (!skippingRest_)
            takeLine(pending_.left(end));
        // The newline closes an over-long line, so the next line is answered again.
        skippingRest_ = false;
        pending_.remove(0, end + 1);
    }
    // An endless line is answered once, when it has grown too long for a TOM.
    if (pending_.size() > LongestLine) {
        if (!skippingRest_)
            takeLine(pending_);
        skippingRest_ = true;
        pending_.clear();
    }
}

void TouchInput::takeLine(const QByteArray& line) {
    QByteArray text = line;
    // parse trims a '\r' anyway; removing it here keeps it out of the line quoted in the error
    // message.
    if (text.endsWith('\r'))
        text.chop(1);
    putLine(answers_, take(text));
}
