#pragma once

#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"

#include <QList>
#include <QVariantList>

#include <memory>

// One home folder and one data module with its databases opened, shared by the
// tests of a suite (opening a database takes a good part of a second). The
// settings are put back when the suite ends.
class SuiteDatabase {
public:
    SuiteDatabase() : savedConfig_(AppConfig) {
        AppConfig.VeriTabani = AppPaths::defaultDataFolder();
        FirebirdEnvironment::prepare();
        data_.OpenDatabases();
    }
    ~SuiteDatabase() { AppConfig = savedConfig_; }
    SuiteDatabase(const SuiteDatabase&) = delete;
    SuiteDatabase& operator=(const SuiteDatabase&) = delete;

    TFrZData* data() { return &data_; }

    // Adds definitions, each given as TIP, SICIL and AD, and commits them.
    void addDefinitions(const QList<QVariantList>& rows) {
        for (const QVariantList& row : rows)
            SqlStatement::run(
                data_.ZCon(),
                QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (?, ?, ?)"), row,
                QStringLiteral("Tanım eklenemedi: "));
        data_.commitMain();
    }

private:
    cnfg savedConfig_;
    TempHome home_;
    TFrZData data_;
};
