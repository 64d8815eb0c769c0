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
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
