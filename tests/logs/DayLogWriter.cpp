// Another process that logs, for the tests of the day file shared between
// processes: appends COUNT operation-log entries to the day file of 15 June 2014
// in FOLDER as writer NUMBER (SAHA2 = NUMBER, ADET = 0, 1, ...). It says "ready"
// on its standard output and starts once a line arrives on its standard input,
// so that two of them, both loaded, start at the same moment.
//   day-log-writer FOLDER NUMBER COUNT
#include "core/AppError.h"
#include "core/Clock.h"
#include "core/LogFolder.h"
#include "logs/OperationLog.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER NUMBER COUNT\n", argv[0]);
        return 2;
    }
    LogFolder = QString::fromLocal8Bit(argv[1]);
    const int writer = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    FixedClock clock(QDateTime(QDate(2014, 6, 15), QTime(12, 0)));
    setAppClock(&clock);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    try {
        for (int i = 0; i < count; ++i) {
            OperationLogRecord& entry = BeginOperationLog(RecordDownloadCode);
            entry.SAHA2 = writer;
            entry.ADET = i;
            entry.setSaatText(QStringLiteral("yazar %1").arg(writer));
            FinishOperationLog(true);
        }
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
