/*
 * Carries out one command exchange with the serial probe, from raising DTR to the result code.
 * run() hands over to runAttempts(), which wakes the probe if the flag asks for it, sends and
 * receives, until an answer arrives, a budget is spent or the port fails; finish() turns that
 * ending into the code. The same frame holds the command going out and takes the answer coming in.
 */
#include "SerialExchange.h"

#include "LinkEvents.h"
#include "ProbeCommand.h"
#include "SerialAnswerReceiver.h"
#include "SerialScrambler.h"
#include "core/OperatorPrompt.h"
#include "device/FirmwareConstants.h"

#include <QSerialPort>
#include <algorithm>

namespace {

constexpr quint8 WakeUpByte = 0xFF;
constexpr char CommandStart[] = "typl";
constexpr char CommandEnd[] = "dprt";

} // namespace

SerialExchange::SerialExchange(QSerialPort& port, SerialFrame& frame, quint8& wakeFlag,
                               bool showErrors, OperatorPrompt& prompt)
    : port_(port), frame_(frame), sent_(frame), wakeFlag_(wakeFlag), showErrors_(showErrors),
      prompt_(prompt) {
    // Single-shot, so that isActive() turning false marks the end of the wait in readUntil().
    timer_.setSingleShot(true);
    timer_.setInterval(LimitMs);
    // A coarse timer may fire up to 5 % early; the probe is given its full 2000 ms.
    timer_.setTimerType(Qt::PreciseTimer);
}

QString SerialExchange::failureText() {
    return QStringLiteral("Vardelon ile Bağlantı sağlanamadı!..\n"
                          "Lütfen aşağıdaki kontrolleri yapıp , tekrar deneyiniz:\n\n"
                          "- Yuva , Bilgisayarin Portuna takılmış mı?\n"
                          "- Tanımlar menüsünde Yuvanın takıldığı portu seçtiniz mi?\n"
                          "- Vardelon'i yuvaya yerleştirdiniz mi?\n");
}

int SerialExchange::run() {
    Ending ending;
    {
        // The scope ends before finish() runs, so it no longer covers the failure message.
        BusyScope busy(prompt_);
        LinkEvents::letRun();
        setDtr(true);
        LinkEvents::letRun();
        ending = runAttempts();
        timer_.stop();
    }
    LinkEvents::letRun();
    return finish(ending);
}

int SerialExchange::finish(Ending ending) {
    if (ending == Ending::Answered)
        return 1;
    showFailure();
    // DTR is lowered before the port is closed, since setDtr() does nothing on a closed one.
    if (ending == Ending::BudgetUsedUp)
        setDtr(false);
    port_.close();
    return ending == Ending::BudgetUsedUp ? -2 : -1;
}

SerialExchange::Ending SerialExchange::runAttempts() {
    // Each round costs an attempt and a silent one also a time-out, so garbled answers can use up
    // all Attempts, while silence may end the loop sooner.
    int attempts = Attempts;
    int timeOutsLeft = TimeOuts;
    while (attempts > 0 && timeOutsLeft > 0) {
        // A port that went away (an unplugged adapter) cannot be written any more.
        if (!port_.isOpen())
            return Ending::WriteFailed;
        // Late bytes of an earlier attempt could otherwise be taken for the answer to this one.
        port_.clear(QSerialPort::Input);
        // An earlier attempt may have left answer bytes in the frame.
        frame_ = sent_;
        frame_.storeChecksum();
        if (wakeFlag_ && !wakeUp())
            return Ending::WakeUpFailed;
        if (!sendFrame())
            return Ending::WriteFailed;
        const Outcome outcome = receive();
        if (outcome == Outcome::Answered)
            return Ending::Answered;
        // A silent probe is woken anew; a garbled answer is asked for again at once.
        if (outcome == Outcome::TimedOut) {
            --timeOutsLeft;
            // With budget left, the next round runs wakeUp() first; if the probe stays silent
            // there too, the run ends as WakeUpFailed, code -1 rather than -2.
            wakeFlag_ = 1;
        }
        --attempts;
    }
    return Ending::BudgetUsedUp;
}

bool SerialExchange::wakeUp() {
    // The wake bytes go out unscrambled, unlike those of sendFrame(), yet the reply is compared
    // after readUntil() has descrambled it.
    if (!writeByte(WakeUpByte) || !writeByte(WakeUpByte))
        return false;
    port_.flush();
    std::array<quint8, 3> last{};
    int received = 0;
    const bool ready = readUntil([&](quint8 byte) {
        std::shift_left(last.begin(), last.end(), 1);
        last.back() = byte;
        // Counts up to 3, so the zeros that last starts with cannot stand in for bytes the probe
        // never sent.
        received = std::min(received + 1, int(last.size()));
        return received == int(last.size()) && last == Firmware::SerialReady;
    });
    if (ready)
        wakeFlag_ = 0;
    return ready;
}

bool SerialExchange::sendFrame() {
    auto send = [this](quint8 byte) { return writeByte(SerialScrambler::scramble(byte)); };
    // The length of 4 leaves out the literal's terminating zero; all_of stops at the first byte
    // that cannot be written.
    const bool sent = std::all_of(CommandStart, CommandStart + 4, send) &&
                      std::all_of(frame_.bytes.cbegin(), frame_.bytes.cend(), send) &&
                      std::all_of(CommandEnd, CommandEnd + 4, send);
    if (sent)
        port_.flush();
    return sent;
}

SerialExchange::Outcome SerialExchange::receive() {
    const ProbeCommand::Answer kind = ProbeCommand::answerOf(frame_.code());
    if (kind == ProbeCommand::Answer::Unknown)
        return Outcome::NotAwaited;
    const int length = kind == ProbeCommand::Answer::Data ? frame_.length() : 0;
    SerialAnswerReceiver receiver(frame_, length);
    if (!readUntil([&](quint8 byte) {
            return receiver.take(byte) != SerialAnswerReceiver::State::Waiting;
        }))
        return Outcome::TimedOut;
    return receiver.state() == SerialAnswerReceiver::State::Complete ? Outcome::Answered
                                                                     : Outcome::ChecksumMismatch;
}

bool SerialExchange::readUntil(const std::function<bool(quint8)>& take) {
    // One limit covers the whole wait and is not renewed by each byte.
    timer_.start();
    for (;;) {
        char byte;
        // One byte at a time: what follows the awaited bytes stays in the port.
        while (port_.bytesAvailable() > 0 && port_.getChar(&byte)) {
            if (take(SerialScrambler::descramble(quint8(byte))))
                return true;
        }
        // Tested after the port is drained, so bytes already there when the time runs out still
        // count.
        if (!timer_.isActive())
            return false;
        LinkEvents::waitForMore();
    }
}

bool SerialExchange::writeByte(quint8 byte) {
    const char c = char(byte);
    return port_.isOpen() && port_.write(&c, 1) == 1;
}

void SerialExchange::setDtr(bool raised) {
    // A port without modem lines (a pseudo-terminal) refuses DTR; the probe is
    // reached all the same, so the refusal must not fail the exchange.
    if (port_.isOpen() && !port_.setDataTerminalReady(raised))
        port_.clearError();
}

void SerialExchange::showFailure() {
    if (showErrors_)
        prompt_.message(failureText(), QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
}
