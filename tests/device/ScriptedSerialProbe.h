#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// A serial probe on a pseudo-terminal, for the serial link's tests: the link
// opens portPath(); the probe reads what the link writes while the link waits in
// the event loop, and answers as the test scripted it. It reads the line with a
// descrambling of its own, so a wrong scrambling in the link shows as a frame
// it does not recognise.
class ScriptedSerialProbe : public QObject {
    Q_OBJECT
public:
    // How one command is answered (in order; Proper once the script runs out).
    enum class Reply { Proper, WrongChecksum, NoiseFirst, Silent };

    ScriptedSerialProbe();
    ~ScriptedSerialProbe() override;

    QString portPath() const { return portPath_; }
    bool isReady() const { return master_ >= 0; }

    bool answersWakeUp = true;
    QList<Reply> replies;
    // The data a data command of n bytes gets: its first n bytes, zeros beyond.
    QByteArray answerData;

    // What came over the line: "wake" for each wake-up, "command" for each frame.
    QStringList events;
    // The 37 bytes of each frame received, descrambled.
    QList<QByteArray> frames;

private:
    void readLine();
    void takeWaiting();
    bool takeWakeUp();
    bool takeCommand();
    void answer(const QByteArray& frame);
    void writeScrambled(const QByteArray& plain);

    int master_ = -1;
    int slave_ = -1;
    QString portPath_;
    QByteArray pending_;
    QSocketNotifier* notifier_ = nullptr;
};
