#pragma once

#include <QString>

// Where the program keeps its files. Every folder text ends with "/".
//  1. VARDELON_HOME set: the ini at its root, "Veri/" and "Log/" inside it;
//  2. otherwise the executable's folder when it is writable and the program is
//     not an installed one (a portable install);
//  3. otherwise ~/.config/vardelon/ for the ini and ~/.local/share/vardelon/ for
//     "Veri/" and "Log/".
class AppPaths {
public:
    static QString executableFolder();
    static QString configFolder();
    static QString dataHome();
    static QString iniFilePath();
    // The default data folder ("Veri/" in the data home); the one folder that
    // opening the databases creates when it is missing.
    static QString defaultDataFolder();
    static QString logFolder();
    // Appends "/" unless the text already ends with it.
    static QString withSeparator(const QString& folder);
};
