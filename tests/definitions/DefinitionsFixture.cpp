/*
 * Prepares a database with three extra definitions and drives the simulated USB probe for the
 * tests built on it. SetUp adds the rows, then lays a DefinitionTable over the data module and a
 * TestTarget over that table. startUsb brings the probe up with a given buffer, touch extends the
 * buffer while the probe runs, and committedTomId reads through a connection of its own.
 */
#include "DefinitionsFixture.h"

#include "device/ProbeBytes.h"
#include "device/ProbeCommand.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"

#include <QJsonArray>

void DefinitionsTest::SetUp() {
    ProbeOperationsTest::SetUp();
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (1, 5, ?, ?)"),
             {QStringLiteral("Beş Bekçi"), QStringLiteral("0000B5000005")});
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (2, 5, ?, '')"),
             {QStringLiteral("Beş Nokta")});
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 9, ?)"),
             {QStringLiteral("Arka Kapı")});
    table_ = std::make_unique<DefinitionTable>(data());
    // The target refers to the table, so the table has to be made first.
    target_ = std::make_unique<TestTarget>(*table_);
}

void DefinitionsTest::startUsb(const QList<quint32>& touched, const QJsonObject& more) {
    QJsonObject probe = more;
    QJsonArray toms;
    for (quint32 tom : touched)
        toms.append(qint64(tom));
    // Replaces any "touchedToms" already present in `more`.
    probe.insert(QStringLiteral("touchedToms"), toms);
    ASSERT_TRUE(start(ProbeKind::Usb, scenario({}, probe))) << error();
}

void DefinitionsTest::touch(const QList<quint32>& toms) {
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_TRUE(status.ok());
    // New entries start where the probe's pointer stands, and the pointer is written only after
    // all of them.
    quint32 pointer = status.value.touchedTomPointer;
    for (quint32 tom : toms) {
        ASSERT_EQ(link().exchange(ProbeCommand::WriteEeprom, pointer, 4,
                                  ProbeBytes::littleEndian(tom, 4), nullptr),
                  1);
        pointer += ProbeMemoryMap::TomListEntrySize;
    }
    setTouchedPointer(quint8(pointer));
}

void DefinitionsTest::setTouchedPointer(quint8 pointer) {
    ASSERT_EQ(link().exchange(ProbeCommand::WriteEeprom, 0, 1, ProbeBytes::littleEndian(pointer, 1),
                              nullptr),
              1);
}

QString DefinitionsTest::committedTomId(int tip, int sicil) const {
    SideConnection side(mainDbPath());
    // A NULL TOMID and an empty one both come back as an empty string, and padding blanks are cut
    // off.
    return side
        .scalar(QStringLiteral("SELECT TOMID FROM TANIMLAR WHERE TIP = ? AND SICIL = ?"),
                {tip, sicil})
        .toString()
        .trimmed();
}

void DefinitionsTest::refuseDefinitionChanges() {
    execMain(QStringLiteral("CREATE EXCEPTION TANIM_KILITLI 'Tanimlar kilitli'"));
    // The trigger names the exception, so the exception is created first. It fires on UPDATE only;
    // inserts and deletes still go through.
    execMain(QStringLiteral("CREATE TRIGGER TANIMLAR_KILIT FOR TANIMLAR BEFORE UPDATE AS "
                            "BEGIN EXCEPTION TANIM_KILITLI; END"));
}
