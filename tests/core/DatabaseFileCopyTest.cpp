#include "core/DatabaseFileCopy.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t fileMode(const QString& path) {
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A source database file and a folder to copy it into; the hooks record what
// the copy showed them, and when.
class DatabaseFileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath("Vardelon2_1.gdb");
        // More than one chunk, so the copy loop runs more than once.
        content = QByteArray(3 * 1024 * 1024 + 17, 'x');
        content[0] = 'A';
        content[content.size() - 1] = 'Z';
        writeFile(source, content);
        ASSERT_TRUE(QDir(dir.path()).mkdir("hedef"));
        targetFolder = dir.filePath("hedef");
    }

    // `finishError`: what the finish hook answers.
    DatabaseFileCopy makeCopy(const QString& finishError = {}) {
        return DatabaseFileCopy(
            {[this, finishError](const QString& copyPath) {
                 calls << QStringLiteral("finish:") + QFileInfo(copyPath).absolutePath() + ':' +
                              QString::number(readAll(copyPath).size()) +
                              (QFile::exists(target) ? ":hedef var" : ":hedef yok");
                 return finishError;
             },
             [this](qint64 copied) { chunks << copied; }});
    }

    QTemporaryDir dir;
    QString source;
    QString targetFolder;
    QString target;
    QByteArray content;
    QStringList calls;
    QList<qint64> chunks;
};

// File permissions do not bind root: when the tests run as root, the copy runs
// as an ordinary user, so the protections it must respect are real.
class UnprivilegedUser {
public:
    UnprivilegedUser() : wasRoot_(geteuid() == 0) {
        if (wasRoot_ && seteuid(65534) != 0)
            ADD_FAILURE() << "cannot switch to an ordinary user";
    }
    ~UnprivilegedUser() {
        if (wasRoot_ && seteuid(0) != 0)
            ADD_FAILURE() << "cannot switch back to root";
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

private:
    bool wasRoot_;
};

} // namespace

TEST(DatabaseFileCopyName, ProposedNameDropsTheExtension) {
    EXPECT_EQ(DatabaseFileCopy::proposedName("/srv/vardelon/Veri/", "Vardelon2_1.gdb"),
              "/srv/vardelon/Veri/Vardelon2_1");
    // Only the last extension goes, and a folder without a dot in the name stays whole.
    EXPECT_EQ(DatabaseFileCopy::proposedName("/home/a.b/Veri/", "Yedek.2010.gdb"),
              "/home/a.b/Veri/Yedek.2010");
    EXPECT_EQ(DatabaseFileCopy::proposedName("/home/a.b/Veri/", "Vardelon"),
              "/home/a.b/Veri/Vardelon");
}

// The finished copy is handed over beside the target, whole, before the target
// exists; the chunks are reported as they are written.
TEST_F(DatabaseFileCopyTest, CopiesIntoAnotherFolderFinishingTheCopyBeforeItIsInPlace) {
    target = targetFolder + "/Vardelon2_1.gdb";
    DatabaseFileCopy copy = makeCopy();
    EXPECT_TRUE(copy.copy(source, target)) << copy.errorText().toStdString();
    EXPECT_EQ(readAll(target), content);
    EXPECT_EQ(calls, QStringList({"finish:" + targetFolder + ":" + QString::number(content.size()) +
                                  ":hedef yok"}));
    EXPECT_EQ(chunks, (QList<qint64>{1 << 20, 2 << 20, 3 << 20, content.size()}));
    EXPECT_TRUE(copy.errorText().isEmpty());
    // A new file is the owner's alone: the embedded engine checks no password.
    EXPECT_EQ(fileMode(target), 0600u);
}

TEST_F(DatabaseFileCopyTest, ReplacesAnExistingFileKeepingItsModeAndLeavesNoTemporaryFile) {
    target = targetFolder + "/eski.gdb";
    writeFile(target, "old database");
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    DatabaseFileCopy copy = makeCopy();
    EXPECT_TRUE(copy.copy(source, target));
    EXPECT_EQ(readAll(target), content);
    EXPECT_EQ(fileMode(target), 0640u);
    EXPECT_EQ(QDir(targetFolder).entryList(QDir::Files), QStringList({"eski.gdb"}));
}

// A copy that cannot be made usable never takes the target's place.
TEST_F(DatabaseFileCopyTest, AFailedFinishKeepsTheExistingTarget) {
    target = targetFolder + "/mevcut.gdb";
    writeFile(target, "existing");
    DatabaseFileCopy copy = makeCopy(QStringLiteral("Kopya kullanılır hale getirilemedi: x"));
    EXPECT_FALSE(copy.copy(source, target));
    EXPECT_EQ(copy.errorText(), QStringLiteral("Kopya kullanılır hale getirilemedi: x"));
    EXPECT_EQ(readAll(target), "existing");
    EXPECT_EQ(QDir(targetFolder).entryList(QDir::Files), QStringList({"mevcut.gdb"}));
}

TEST_F(DatabaseFileCopyTest, FailuresKeepTheExistingTarget) {
    struct FailureCase {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        bool missingSource;
    };
    const FailureCase cases[] = {
        // Renaming over it would work here; the file's own protection must hold.
        {"read-only target file", 0777, 0444, false},
        // The file itself could be overwritten, but no temporary file can be made.
        {"folder without write permission", 0555, 0666, false},
        {"missing source", 0777, 0666, true},
    };
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(source).constData(), 0644), 0);
    for (const FailureCase& c : cases) {
        calls.clear();
        target = targetFolder + "/mevcut.gdb";
        chmod(QFile::encodeName(targetFolder).constData(), 0777);
        QFile::remove(target);
        writeFile(target, "existing");
        ASSERT_EQ(chmod(QFile::encodeName(target).constData(), c.fileMode), 0);
        ASSERT_EQ(chmod(QFile::encodeName(targetFolder).constData(), c.folderMode), 0);
        const QString from = c.missingSource ? dir.filePath("yok.gdb") : source;

        DatabaseFileCopy copy = makeCopy();
        bool copied = true;
        {
            UnprivilegedUser user;
            copied = copy.copy(from, target);
        }
        EXPECT_FALSE(copied) << c.name;
        EXPECT_FALSE(copy.errorText().isEmpty()) << c.name;
        EXPECT_EQ(readAll(target), "existing") << c.name;
        EXPECT_TRUE(calls.isEmpty()) << c.name;
        chmod(QFile::encodeName(targetFolder).constData(), 0777);
        chmod(QFile::encodeName(target).constData(), 0666);
        EXPECT_EQ(QDir(targetFolder).entryList(QDir::Files), QStringList({"mevcut.gdb"})) << c.name;
    }
}

TEST_F(DatabaseFileCopyTest, CopyOntoItselfIsRefusedAndTheFileStaysWhole) {
    target = source;
    DatabaseFileCopy copy = makeCopy();
    EXPECT_FALSE(copy.copy(source, source));
    EXPECT_EQ(readAll(source), content);
    EXPECT_TRUE(calls.isEmpty());
}
