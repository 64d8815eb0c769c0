#include "AppConfig.h"

#include "AppPaths.h"
#include "IniFile.h"

cnfg AppConfig;

namespace {

const QString setupSection = QStringLiteral("SETUP");
const QString optionsSection = QStringLiteral("SECENEKLER");

const QString comPortKey = QStringLiteral("ComPort");
const QString firmaKey = QStringLiteral("FIRMA");
const QString kullaniciKey = QStringLiteral("KULLANICI");
const QString otoSilKey = QStringLiteral("OtoSil");
const QString veriTabaniKey = QStringLiteral("VeriTabani");
const QString secilenlerRaporKey = QStringLiteral("SecilenlerRapor");

const QString defaultComPort = QStringLiteral("COM1");
const QString defaultFirma = QStringLiteral("Marvesa Bilişim Teknolojileri Ltd.Şti.");
const QString defaultKullanici = QStringLiteral(" ");
constexpr qint32 defaultOtoSil = 1;
constexpr bool defaultSecilenlerRapor = false;

// An integer key: decimal text with an optional sign; anything else (also a
// number outside 32 bits) reads as the default.
qint32 readInteger(const IniFile& ini, const QString& section, const QString& key,
                   qint32 fallback) {
    const std::optional<QString> text = ini.value(section, key);
    if (!text)
        return fallback;
    bool ok = false;
    const int number = text->trimmed().toInt(&ok, 10);
    return ok ? number : fallback;
}

// A boolean key is an integer key that is true when not zero.
bool readBool(const IniFile& ini, const QString& section, const QString& key, bool fallback) {
    return readInteger(ini, section, key, fallback ? 1 : 0) != 0;
}

void readValues(const IniFile& ini, cnfg& config) {
    config.ComPort = ini.value(setupSection, comPortKey, defaultComPort);
    config.Firma = ini.value(setupSection, firmaKey, defaultFirma);
    config.Kullanici = ini.value(setupSection, kullaniciKey, defaultKullanici);
    config.OtoSil = readInteger(ini, optionsSection, otoSilKey, defaultOtoSil);
    config.VeriTabani = ini.value(optionsSection, veriTabaniKey, AppPaths::defaultDataFolder());
    config.SecilenlerRapor =
        readBool(ini, optionsSection, secilenlerRaporKey, defaultSecilenlerRapor);
}

void writeValues(IniFile& ini, const cnfg& config) {
    ini.setValue(setupSection, comPortKey, config.ComPort);
    ini.setValue(setupSection, firmaKey, config.Firma);
    ini.setValue(setupSection, kullaniciKey, config.Kullanici);
    ini.setValue(optionsSection, otoSilKey, QString::number(config.OtoSil));
    ini.setValue(optionsSection, secilenlerRaporKey,
                 config.SecilenlerRapor ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(optionsSection, veriTabaniKey, config.VeriTabani);
}

} // namespace

int ReadConfigFile(const QString& path, cnfg& config) {
    IniFile ini;
    const IniFile::LoadResult loaded = ini.load(path);
    // A file that exists but cannot be read still leaves a usable configuration:
    // every value takes its default, and the caller learns of the error.
    readValues(ini, config);
    return loaded == IniFile::LoadResult::Unreadable ? -1 : 1;
}

int WriteConfigFile(const QString& path, const cnfg& config) {
    IniFile ini;
    // The keys of other programs and the operator's comments survive a write; a
    // file that exists but cannot be read is not replaced, so nothing of it is lost.
    if (ini.load(path) == IniFile::LoadResult::Unreadable)
        return -1;
    writeValues(ini, config);
    return ini.save(path) ? 1 : -1;
}

int ReadConfig() {
    return ReadConfigFile(AppPaths::iniFilePath(), AppConfig);
}

int WriteConfig() {
    return WriteConfigFile(AppPaths::iniFilePath(), AppConfig);
}
