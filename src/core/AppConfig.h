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

// Reads AppPaths::iniFilePath() into AppConfig: 1 (a missing file, section or key
// gives the default of that value), or -1 when the file exists but cannot be read;
// every field then has its default, so the program still has a usable setup.
int ReadConfig();
// Writes AppConfig to AppPaths::iniFilePath() (through IniFile: the other lines of
// the file are kept, the folder is created when missing, the write is atomic): 1,
// or -1 when the file could not be written, or exists and could not be read (it is
// then left as it is). Nothing is shown to the operator.
int WriteConfig();

// The same on an explicit file and record; ReadConfig and WriteConfig call these.
int ReadConfigFile(const QString& path, cnfg& config);
int WriteConfigFile(const QString& path, const cnfg& config);
