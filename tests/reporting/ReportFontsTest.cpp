/*
 * Checks which font family the reports pick and whether Turkish coverage is judged correctly, with
 * expectations that depend on whether tahoma.ttf is present in ReportFonts::kTahomaFolder.
 */
#include "reporting/ReportFonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>

TEST(ReportFonts, UsesTheTahomaStandInWhenInstalledAndItCoversTurkish) {
    const QString family = ReportFonts::family();
    if (QDir(QString::fromLatin1(ReportFonts::kTahomaFolder)).exists(QStringLiteral("tahoma.ttf")))
        EXPECT_EQ(family, QStringLiteral("Tahoma"));
    else
        EXPECT_EQ(family, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(ReportFonts::coversTurkish(family));
    EXPECT_TRUE(ReportFonts::coversTurkish(QStringLiteral("DejaVu Sans")));
}

TEST(ReportFonts, TellsAFontWithoutTurkishLettersOrAMissingFamily) {
    EXPECT_FALSE(ReportFonts::coversTurkish(QStringLiteral("Kesinlikle Olmayan Yazı Tipi")));
    // A symbol font of the same package has no letters at all.
    const int id = QFontDatabase::addApplicationFont(
        QString::fromLatin1(ReportFonts::kTahomaFolder) + QStringLiteral("/marlett.ttf"));
    // addApplicationFont returns -1 when it cannot load the file. Only the symbol font check is
    // skipped then, as the check of the missing family has already run.
    if (id < 0)
        GTEST_SKIP() << "fonts-wine is not installed";
    EXPECT_FALSE(ReportFonts::coversTurkish(QFontDatabase::applicationFontFamilies(id).value(0)));
}
