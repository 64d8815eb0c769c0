/*
 * Checks that TipName gives the numbers 0 to 4 a name of their own and answers "Geçersiz..." for
 * the others tried: 5, 32, 64 and -1.
 */
#include "core/TipNames.h"

#include <gtest/gtest.h>

namespace {

TEST(TipNames, NamesTheFiveKindsAndNothingElse) {
    const struct {
        qint64 tip;
        const char* name;
    } cases[] = {
        {0, "Tanımsız..."},  {1, "Güvenlik Görevlisi"}, {2, "Kontrol Noktası"}, {3, "Olay Kodu"},
        {4, "Araç"},         {5, "Geçersiz..."},        {-1, "Geçersiz..."},    {32, "Geçersiz..."},
        {64, "Geçersiz..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TipName(c.tip).toStdString(), c.name) << c.tip;
}

} // namespace
