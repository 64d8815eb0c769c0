#pragma once

#include <QString>

class TFrZData;

// Copies the main database file (AppConfig.VeriTabani + MainDbName) somewhere
// else: the operator's copy ("Dosyayı Aktar") and the log windows' working copy.
// A copy of an attached file can be torn, so ZCon is committed and detached
// around it. The datasets open on ZCon are closed first (a changed row is
// posted) and opened again afterwards on the row they were on.
class MainDatabaseCopy {
public:
    explicit MainDatabaseCopy(TFrZData& data);

    // False when the file could not be copied, with the reason in errorText();
    // an existing target is then left as it was. ZCon is attached again either
    // way; AppError when that or reopening a dataset fails.
    bool copyTo(const QString& target);
    QString errorText() const { return errorText_; }

private:
    TFrZData& data_;
    QString errorText_;
};
