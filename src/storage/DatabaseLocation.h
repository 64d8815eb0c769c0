#pragma once

#include <QString>

// Where a database file is, as the data folder setting names it: a local path
// ("/srv/vardelon/Veri/Vardelon2_1.gdb", opened by the embedded engine) or a file on
// a Firebird server ("server:/srv/Veri/..." or, with a port or service name,
// "server/3051:/srv/Veri/..."). The text is handed to Firebird as it is; this class
// only tells the two apart for the steps that differ (a file-exists test can only
// be made on a local path).
class DatabaseLocation {
public:
    static DatabaseLocation parse(const QString& text);

    bool isRemote() const { return !host_.isEmpty(); }
    QString host() const { return host_; }
    // Port number or service name after "host/"; empty for the default port.
    QString port() const { return port_; }
    // The path on the machine that holds the file.
    QString path() const { return path_; }
    // The whole text, as Firebird expects it.
    QString text() const { return text_; }

private:
    QString text_;
    QString host_;
    QString port_;
    QString path_;
};
