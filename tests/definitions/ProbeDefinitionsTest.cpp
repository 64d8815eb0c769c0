// The probes' table VARDELON through its rules, on a fresh database: what
// another client sees after each change, and the changes refused before they
// reach the database.
#include "StorageFixture.h"

#include "core/AppError.h"
#include "definitions/ProbeDefinitions.h"

#include <functional>

// Found by the test framework next to the type it prints, so it cannot live
// in this file's unnamed namespace.
void PrintTo(const ProbeDefinition& row, std::ostream* out) {
    *out << row.number << " '" << row.name.toStdString() << "'";
}

namespace {

// Each test works through `probes` and checks the result through `side`, a second connection that
// cannot see uncommitted work.
class ProbeDefinitionsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        // Both objects need the open databases, so they are made after openDatabases.
        probes = std::make_unique<ProbeDefinitions>(data());
        side = std::make_unique<SideConnection>(mainDbPath());
    }
    void TearDown() override {
        // Both are let go before the base class tears down the databases they use.
        side.reset();
        probes.reset();
        StorageTest::TearDown();
    }
    // "SNO|AD" per row as another client reads them (only what was committed).
    QStringList committedRows() const {
        QStringList rows;
        // In SQL, joining text with NULL gives NULL, so without COALESCE a row without a name
        // would lose its number too. With it, such a row reads "0|<null>".
        for (const QVariant& row :
             side->column(QStringLiteral("SELECT SNO || '|' || COALESCE(AD, '<null>') FROM "
                                         "VARDELON ORDER BY SNO")))
            rows.append(row.toString());
        return rows;
    }

    std::unique_ptr<ProbeDefinitions> probes;
    std::unique_ptr<SideConnection> side;
};

TEST_F(ProbeDefinitionsTest, EachChangeIsCommittedAtOnceAndListedByNumber) {
    EXPECT_TRUE(probes->list().isEmpty());
    // Single and doubled quotes would break or change a statement put together as text; the name
    // must come back exactly as typed.
    const QString quoted = QStringLiteral("Kapı'nın ''kalemi");
    // The rows go in as 300, 0, 32767 and must be listed as 0, 300, 32767, so the order cannot
    // come from the order of insertion.
    EXPECT_EQ(probes->add(300, quoted), (ProbeDefinition{300, quoted}));
    // 0 is the smallest number allowed, and a missing name is allowed too.
    EXPECT_EQ(probes->add(0, QString()), (ProbeDefinition{0, QString()}));
    EXPECT_EQ(probes->add(ProbeDefinitions::LargestNumber, QStringLiteral("Son")),
              (ProbeDefinition{32767, QStringLiteral("Son")}));
    EXPECT_EQ(committedRows(),
              (QStringList{QStringLiteral("0|<null>"), QStringLiteral("300|") + quoted,
                           QStringLiteral("32767|Son")}))
        << "an empty name is no name, and quotes are stored as typed";
    EXPECT_EQ(probes->list(), (QList<ProbeDefinition>{
                                  {0, QString()}, {300, quoted}, {32767, QStringLiteral("Son")}}));

    // Rename returns the row as it is afterwards, while remove returns the row that has just been
    // deleted.
    EXPECT_EQ(probes->rename(300, QStringLiteral("Gece")), (ProbeDefinition{300, "Gece"}));
    EXPECT_EQ(probes->find(300), (ProbeDefinition{300, "Gece"}));
    EXPECT_EQ(probes->remove(0), (ProbeDefinition{0, QString()}));
    EXPECT_FALSE(probes->find(0));
    EXPECT_EQ(committedRows(),
              (QStringList{QStringLiteral("300|Gece"), QStringLiteral("32767|Son")}));
}

TEST_F(ProbeDefinitionsTest, ANameOfTwentyTurkishLettersFitsAndOneMoreIsRefused) {
    const QString twenty = QStringLiteral("ĞÜŞİÖÇğüşıöçIİıŞşĞğÜ");
    // Guards the test itself: were the limit changed, the name above would no longer sit exactly
    // on it.
    ASSERT_EQ(twenty.size(), ProbeDefinitions::NameLength);
    probes->add(7, twenty);
    // Many of these letters take two bytes in UTF-8, so the column must hold 20 characters rather
    // than 20 bytes, and none may be altered on the way.
    EXPECT_EQ(committedRows(), QStringList{QStringLiteral("7|") + twenty});
    EXPECT_EQ(probes->find(7), (ProbeDefinition{7, twenty}));
    EXPECT_EQ(ProbeDefinitions::nameProblem(twenty + u'a'),
              QStringLiteral("Vardelon adı en fazla 20 karakter olabilir (21 karakter yazıldı)."));
}

// Every refusal names its cause and leaves the table as it was.
TEST_F(ProbeDefinitionsTest, RefusedChangesLeaveTheTableAlone) {
    // The only row in the table. The cases rely on 5 being taken and 6 being free, and 6 stays
    // free because adding it with a long name is refused.
    probes->add(5, QStringLiteral("Beş"));
    const QString longName(ProbeDefinitions::NameLength + 1, u'Ş');
    // Each case pairs a change with its exact message. Where two rules could apply, the message
    // shows which comes first: 70000 has no row either, but its range is what gets reported. The
    // lambdas refer to longName and the fixture, so they must run while this test does.
    const struct {
        const char* what;
        std::function<void()> change;
        QString message;
    } cases[] = {
        {"a number that has a row", [&] { probes->add(5, QStringLiteral("İkinci")); },
         QStringLiteral("5 numaralı Vardelon zaten tanımlı.")},
        {"a negative number", [&] { probes->add(-1, QString()); },
         QStringLiteral("Vardelon numarası 0 ile 32767 arasında olmalıdır (-1 yazıldı).")},
        {"a number SMALLINT cannot hold", [&] { probes->add(32768, QString()); },
         QStringLiteral("Vardelon numarası 0 ile 32767 arasında olmalıdır (32768 yazıldı).")},
        {"a name too long", [&] { probes->add(6, longName); },
         QStringLiteral("Vardelon adı en fazla 20 karakter olabilir (21 karakter yazıldı).")},
        {"renaming a number without a row", [&] { probes->rename(6, QStringLiteral("x")); },
         QStringLiteral("6 numaralı Vardelon tanımlı değil.")},
        {"renaming to a name too long", [&] { probes->rename(5, longName); },
         QStringLiteral("Vardelon adı en fazla 20 karakter olabilir (21 karakter yazıldı).")},
        {"deleting a number without a row", [&] { probes->remove(6); },
         QStringLiteral("6 numaralı Vardelon tanımlı değil.")},
        {"deleting a number outside the table's range", [&] { probes->remove(70000); },
         QStringLiteral("Vardelon numarası 0 ile 32767 arasında olmalıdır (70000 yazıldı).")},
    };
    for (const auto& c : cases) {
        try {
            c.change();
            // Reached only when the change went through without an error.
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), c.message) << c.what;
        }
        // Checked after every case, so that a change which raised its error but still altered the
        // table is pinned to the case that did it.
        EXPECT_EQ(committedRows(), QStringList{QStringLiteral("5|Beş")}) << c.what;
    }
}

} // namespace
