// Copies of the main database while other processes write to it: the copy is
// whole, opens read-write on its own, and the database goes on as before.
#include "StorageFixture.h"

#include "core/AppConfig.h"
#include "storage/Dataset.h"
#include "storage/MainDatabaseCopy.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Rows of probe `probe` in DE2014, one a second from 1 June 2014 on, from an
// isql-fb process of its own.
QString insertRowsSql(int probe, int count) {
    return QStringLiteral("SET TERM ^;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                          "WHILE (I < %2) DO BEGIN "
                          "INSERT INTO DE2014 (KALEMNO, ZAMAN, TIP) VALUES "
                          "(%1, DATEADD(:I SECOND TO TIMESTAMP '2014-06-01 00:00:00'), 1); "
                          "I = I + 1; END END^\nSET TERM ;^\nCOMMIT;\n")
        .arg(probe)
        .arg(count);
}

class MainDatabaseCopyTest : public StorageTest {
protected:
    static constexpr int RowsBefore = 3000;

    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        // Enough rows that the file spans several chunks of the copy.
        const IsqlResult fill = runIsql(mainDbPath(), insertRowsSql(1, RowsBefore));
        ASSERT_EQ(fill.exitCode, 0) << fill.output.toStdString();
        ASSERT_GT(QFileInfo(mainDbPath()).size(), 2 << 20);
    }

    QString target() const { return home() + QStringLiteral("kopya.gdb"); }

    int rows(const QString& database, const QString& where = QStringLiteral("1 = 1")) {
        return SideConnection(database)
            .scalar(QStringLiteral("SELECT COUNT(*) FROM DE2014 WHERE ") + where)
            .toInt();
    }

    // 0 normal, 1 under the backup lock, 2 merging the delta file.
    int backupState() {
        return SideConnection(mainDbPath())
            .scalar(QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE"))
            .toInt();
    }

    // What Firebird's full validation finds wrong with a database file; empty
    // when nothing.
    static QString validation(const QString& database) {
        const IsqlResult gfix = runGfix({QStringLiteral("-v"), QStringLiteral("-full")}, database);
        return gfix.exitCode == 0 ? gfix.output.trimmed() : QStringLiteral("gfix failed");
    }
};

// Another process writes its rows while the file is being copied: the copy is
// the database as it was when the copy began, consistent page for page, and
// takes writes of its own; the writer's rows are in the database.
TEST_F(MainDatabaseCopyTest, AWriterDuringTheCopyTearsNothing) {
    MainDatabaseCopy copy(data());
    int chunks = 0;
    QString writer;
    copy.setChunkCopied([&](qint64) {
        if (++chunks == 1)
            writer = runIsql(mainDbPath(), insertRowsSql(2, 1500)).output;
    });

    ASSERT_TRUE(copy.copyTo(target())) << copy.errorText().toStdString();

    EXPECT_GT(chunks, 1);
    EXPECT_TRUE(writer.trimmed().isEmpty()) << writer.toStdString();
    const QString problems = validation(target());
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    EXPECT_EQ(rows(target()), RowsBefore);
    {
        SideConnection copied(target());
        EXPECT_EQ(copied.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Kopya')")),
                  QString());
        EXPECT_EQ(copied.scalar(QStringLiteral("SELECT AD FROM GUZERGAH")),
                  QVariant(QStringLiteral("Kopya")));
    }
    EXPECT_EQ(rows(mainDbPath(), QStringLiteral("KALEMNO = 2")), 1500);
    EXPECT_EQ(backupState(), 0);
    EXPECT_FALSE(QFile::exists(mainDbPath() + QStringLiteral(".delta")));
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT COUNT(*) FROM DE2014")),
              QVariantList({RowsBefore + 1500}));
}

// The copy is not made, an existing target stays as it was, the lock is given
// back and the data windows' datasets are open again.
TEST_F(MainDatabaseCopyTest, AFailedCopyKeepsTheTargetAndGivesTheLockBack) {
    Dataset routes(Dataset::Kind::Table);
    routes.setTableName(QStringLiteral("GUZERGAH"));
    routes.setConnection(data().ZCon());
    routes.open();
    {
        QFile existing(target());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("eski kopya");
    }
    const QByteArray path = qgetenv("PATH");
    struct Case {
        const char* name;
        QString target;
        QByteArray path;
        QString error;
    };
    const Case cases[] = {
        {"no target folder", home() + QStringLiteral("yok/kopya.gdb"), path,
         QStringLiteral("Hedef dosya yazılamıyor: ")},
        {"no nbackup to fix the copy up", target(), QByteArray("/yok"),
         QStringLiteral("Kopya kullanılır hale getirilemedi: Firebird'ün nbackup programı "
                        "bulunamadı")},
    };
    for (const Case& c : cases) {
        qputenv("PATH", c.path);
        MainDatabaseCopy copy(data());
        const bool copied = copy.copyTo(c.target);
        qputenv("PATH", path);
        EXPECT_FALSE(copied) << c.name;
        EXPECT_TRUE(copy.errorText().startsWith(c.error)) << copy.errorText().toStdString();
        EXPECT_EQ(backupState(), 0) << c.name;
        EXPECT_TRUE(routes.isOpen()) << c.name;
    }
    QFile existing(target());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "eski kopya");
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("yok")));
}

// Another program holds the lock (its copy runs, or it ended without giving the
// lock back): no copy is made, since that program may give it back halfway
// through ours, and the operator learns why.
TEST_F(MainDatabaseCopyTest, ALockHeldElsewhereIsExplainedAndLeftAlone) {
    ASSERT_EQ(runIsql(mainDbPath(), QStringLiteral("ALTER DATABASE BEGIN BACKUP;\n")).exitCode, 0);
    MainDatabaseCopy refused(data());
    EXPECT_FALSE(refused.copyTo(target()));
    EXPECT_TRUE(refused.errorText().startsWith(
        QStringLiteral("Veritabanı kopyalanmak üzere dondurulamadı: ")))
        << refused.errorText().toStdString();
    EXPECT_TRUE(refused.errorText().contains(QStringLiteral("nbackup -N")));
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(backupState(), 1) << "the other program's lock is its own to give back";

    ASSERT_EQ(runIsql(mainDbPath(), QStringLiteral("ALTER DATABASE END BACKUP;\n")).exitCode, 0);
    MainDatabaseCopy copy(data());
    EXPECT_TRUE(copy.copyTo(target())) << copy.errorText().toStdString();
    EXPECT_EQ(rows(target()), RowsBefore);
}

} // namespace
