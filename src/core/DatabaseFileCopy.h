#pragma once

#include <QString>

#include <functional>

// Copies a database file to another name: the operator's copy ("Dosyayı Aktar")
// and the log windows' working copy. The copy goes to a temporary file beside
// the target, is forced to disk, is handed to the `finish` hook (which makes it
// usable on its own) and replaces the target only then, so a failed copy never
// destroys an existing file. Keeping the source file still while it is read is
// the caller's part (see MainDatabaseCopy).
class DatabaseFileCopy {
public:
    struct Hooks {
        // Runs on the complete copy (its temporary name) before it replaces the
        // target; a text it returns is the error that stops the copy.
        std::function<QString(const QString& copyPath)> finish;
        // Told of the bytes copied so far after every chunk.
        std::function<void(qint64 copied)> chunkCopied;
    };

    explicit DatabaseFileCopy(Hooks hooks = {});

    // The name the save dialog proposes: data folder + database file name,
    // without the extension (everything from the last ".").
    static QString proposedName(const QString& dataFolder, const QString& mainDbName);

    // Copies `source` to `target`, replacing an existing target (whose mode the
    // copy takes over; a new file is readable by its owner alone). False on
    // failure, with the reason in errorText().
    bool copy(const QString& source, const QString& target);

    QString errorText() const { return errorText_; }

private:
    bool checkTarget(const QString& source, const QString& target);
    bool copyContents(const QString& source, const QString& target);
    bool fail(const QString& text, const QString& path, const QString& reason);

    Hooks hooks_;
    QString errorText_;
};
