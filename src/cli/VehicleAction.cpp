/*
 * Turns the words and options of a vehicle command into sicil_, zaman_ and year_, and opens the
 * movement rules for the chosen year. take() comes first and stops at the first refusal with an
 * exit code; the run() of a subclass then relies on the fields it filled and gets its
 * VehicleMovements from movements(). Options other than year go to the subclass through
 * takeOption().
 */
#include "VehicleAction.h"

#include "CliDateTime.h"
#include "IntegerArgument.h"
#include "core/AppError.h"
#include "definitions/VehicleMovements.h"
#include "storage/TFrZData.h"

namespace {

// SICIL is a FLOAT: whole numbers are exact up to this one.
constexpr qint64 LargestSicil = 16777216;

} // namespace

std::optional<int> VehicleAction::take(CliContext& context, const QStringList& values,
                                       const VerbArguments& arguments) {
    if (const std::optional<int> refused = takeWords(context, values))
        return refused;
    for (const VerbArguments::Option& option : arguments.options()) {
        if (option.name != QLatin1String("year")) {
            if (const std::optional<int> refused = takeOption(context, option))
                return refused;
            continue;
        }
        const std::optional<qint64> year =
            IntegerArgument::read(context, QStringLiteral("Yıl"), option.value);
        if (!year)
            return UsageExitCode;
        // The bounds keep the year at four digits, as movements() makes it part of a table name.
        if (*year < 1900 || *year > 9999) {
            context.err << "Yıl 1900 ile 9999 arasında olmalı: " << option.value << Qt::endl;
            return UsageExitCode;
        }
        year_ = int(*year);
    }
    return std::nullopt;
}

std::optional<int> VehicleAction::takeWords(CliContext& context, const QStringList& values) {
    const qsizetype expected = takesTime() ? 2 : 1;
    if (values.size() != expected) {
        context.err << (takesTime() ? "Araç numarası ve hareketin zamanı (" +
                                          CliDateTime::fullShape() + ") verilmeli."
                                    : QStringLiteral("Araç numarası verilmeli."))
                    << Qt::endl;
        return UsageExitCode;
    }
    const std::optional<qint64> number =
        IntegerArgument::read(context, QStringLiteral("Araç No"), values.at(0));
    if (!number)
        return UsageExitCode;
    // Beyond this limit a 32-bit float cannot hold each whole number: 16777217 would become
    // 16777216 and so name a different vehicle.
    if (*number < 1 || *number > LargestSicil) {
        context.err << "Araç No 1 ile " << LargestSicil << " arasında olmalı: " << values.at(0)
                    << Qt::endl;
        return UsageExitCode;
    }
    sicil_ = double(*number);
    // Here zaman_ stays a default, invalid QDateTime, so an action may use it only if its
    // takesTime() returns true.
    if (!takesTime())
        return std::nullopt;
    const std::optional<QDateTime> zaman = CliDateTime::parse(values.at(1), true);
    if (!zaman) {
        context.err << "Hareketin zamanı " << CliDateTime::fullShape()
                    << " biçiminde gerçek bir tarih ve saat olmalı: " << values.at(1) << Qt::endl;
        return UsageExitCode;
    }
    zaman_ = *zaman;
    return std::nullopt;
}

VehicleMovements VehicleAction::movements(TFrZData& data) const {
    // With --year 2023 the table is AR2023, without the option it is CurrentArTable. An empty name
    // is refused before tableNames() is asked, and a table that is not found raises the same
    // AppError.
    const QString table = year_ ? QStringLiteral("AR%1").arg(*year_) : CurrentArTable;
    if (table.isEmpty() || data.tableNames(table).isEmpty())
        throw AppError(
            QStringLiteral("%1 tablosu yok: o yılın araç hareketleri tutulmamış.").arg(table));
    return VehicleMovements(data.ZCon(), table);
}
