#pragma once

// What the benchmarks share: timing, the median of rounds, and a temporary home
// with the program's databases opened and a fresh log working copy.
#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "logs/LogWorkingCopy.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

// Ends the benchmark with `what` on standard error: a figure over failed work means nothing.
[[noreturn]] inline void benchFail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// The three lines every comparison ends with: the subject's median, the
// baseline's, and their ratio against the goal of 1.5.
inline void printAgainstBaseline(const QString& subject, double ms, const QString& baseline,
                                 double baselineMs, int rounds) {
    std::printf("%s: %.0f ms (median of %d)\n", qPrintable(subject), ms, rounds);
    std::printf("%s: %.0f ms (median of %d)\n", qPrintable(baseline), baselineMs, rounds);
    std::printf("ratio: %.2f (goal <= 1.5)\n", ms / baselineMs);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
inline long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// Starts the peak resident size (VmHWM) afresh at the current size.
inline bool resetPeakMemory() {
    malloc_trim(0); // what earlier work freed goes back before the peak is reset
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

template <typename Work> double timeMs(Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A home folder of its own (VARDELON_HOME) with the embedded engine prepared.
struct BenchHome {
    BenchHome() {
        qputenv("VARDELON_HOME", folder.path().toUtf8());
        FirebirdEnvironment::prepare();
    }
    QTemporaryDir folder;
};

// The home, its databases opened, the log folder made and ZConLog on a fresh
// copy of the main database: where the log windows work.
struct LogBenchHome : BenchHome {
    LogBenchHome() {
        AppConfig.VeriTabani = AppPaths::defaultDataFolder();
        LogFolder = AppPaths::logFolder();
        QDir().mkpath(LogFolder);
        data.OpenDatabases();
        LogWorkingCopy::refresh(data);
    }
    TFrZData data;
};

// A fresh main database in a folder of its own (or in `dataFolder`, an empty
// folder on a server), the log folder beside it, for a benchmark that needs its
// own definitions.
struct FreshDatabaseHome {
    explicit FreshDatabaseHome(const QString& dataFolder = {}) {
        AppConfig.VeriTabani =
            dataFolder.isEmpty() ? folder.path() + QStringLiteral("/Veri/") : dataFolder;
        LogFolder = folder.path() + QStringLiteral("/Log/");
        if (dataFolder.isEmpty())
            QDir().mkpath(AppConfig.VeriTabani);
        QDir().mkpath(LogFolder);
        data.OpenDatabases();
    }
    // A definition in TANIMLAR with the TOM value `tom` as its TOMID; kept by
    // the next commitMain().
    void define(int tip, double sicil, quint32 tom) {
        QSqlQuery insert(data.ZCon());
        insert.prepare(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID, AD) "
                                      "VALUES (?, ?, ?, ?)"));
        insert.addBindValue(tip);
        insert.addBindValue(sicil);
        insert.addBindValue(QStringLiteral("0000%1").arg(tom, 8, 16, QLatin1Char('0')).toUpper());
        insert.addBindValue(QStringLiteral("Tanım %1-%2").arg(tip).arg(sicil));
        if (!insert.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
            std::exit(1);
        }
    }
    QTemporaryDir folder;
    TFrZData data;
};
