#pragma once

#include <QString>

// The six settings of "Vardelon2.ini", held for the whole run in AppConfig.
struct cnfg {
    QString ComPort;
    QString Firma;
    QString Kullanici;
    qint32 OtoSil = 1;
    QString VeriTabani; // data folder; database file names are appended to it as they are
    bool SecilenlerRapor = false;
};

extern cnfg AppConfig;

// Reads AppPaths::iniFilePath() into AppConfig: 1, or -1 after an error (the
// fields read before it keep their new values).
int ReadConfig();
// Writes AppConfig to AppPaths::iniFilePath(): 1, or -1 when anything could not be written.
int WriteConfig();

// The same on an explicit file and record; ReadConfig and WriteConfig call these.
int ReadConfigFile(const QString& path, cnfg& config);
int WriteConfigFile(const QString& path, const cnfg& config);
