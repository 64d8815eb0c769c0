#pragma once

#include <QString>

#include <functional>

// Copies the main database file to a file the operator chose ("Dosyayı Aktar").
// A copy of an attached database file can be torn, so the caller's `detach`
// hook runs first (commit and detach the main connection) and its `attach` hook
// afterwards, whether the copy succeeded or not. The copy goes to a temporary
// file beside the target and replaces the target only when complete, so a
// failed copy never destroys an existing file.
class DatabaseFileCopy {
public:
    struct Hooks {
        std::function<void()> detach;
        std::function<void()> attach;
    };

    explicit DatabaseFileCopy(Hooks hooks = {});

    // The name the save dialog proposes: data folder + database file name,
    // without the extension (everything from the last ".").
    static QString proposedName(const QString& dataFolder, const QString& mainDbName);

    // Copies `source` to `target`, replacing an existing target. False on
    // failure, with the reason in errorText().
    bool copy(const QString& source, const QString& target);

    QString errorText() const { return errorText_; }

private:
    bool copyContents(const QString& source, const QString& target);
    bool fail(const QString& text, const QString& path, const QString& reason);

    Hooks hooks_;
    QString errorText_;
};
