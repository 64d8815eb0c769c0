#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A temporary VARDELON_HOME for one test: the program's ini file and folders live
// there, and the variable gets its old value back afterwards.
class TempHome {
public:
    TempHome() : hadOld_(qEnvironmentVariableIsSet("VARDELON_HOME")) {
        old_ = qgetenv("VARDELON_HOME");
        qputenv("VARDELON_HOME", dir_.path().toUtf8());
    }
    ~TempHome() {
        if (hadOld_)
            qputenv("VARDELON_HOME", old_);
        else
            qunsetenv("VARDELON_HOME");
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString iniPath() const { return path() + QStringLiteral("Vardelon2.ini"); }

    QByteArray iniBytes() const {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeIni(const QByteArray& bytes) const {
        QFile file(iniPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    QTemporaryDir dir_;
    bool hadOld_;
    QByteArray old_;
};
