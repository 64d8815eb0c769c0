/*
 * Maps report kinds to their command-line names and back through one table, which also supplies
 * the list of choices for usage texts.
 */
#include "ReportKindNames.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

// The size is explicit, so a seventh entry needs it raised. The order here is the order in which
// choices() joins the names.
const std::array<std::pair<ReportKind, const char*>, 6> Names{{
    {ReportKind::Guard, "guard"},
    {ReportKind::Checkpoint, "checkpoint"},
    {ReportKind::Event, "event"},
    {ReportKind::TourAudited, "audited"},
    {ReportKind::TourErrors, "errors"},
    {ReportKind::Unchecked, "unchecked"},
}};

} // namespace

// The match is exact, including case: "Guard" finds nothing.
std::optional<ReportKind> ReportKindNames::byName(const QString& name) {
    for (const auto& [kind, text] : Names)
        if (name == QLatin1String(text))
            return kind;
    return std::nullopt;
}

QString ReportKindNames::name(ReportKind kind) {
    for (const auto& [each, text] : Names)
        if (each == kind)
            return QString::fromLatin1(text);
    return QString();
}

QString ReportKindNames::choices() {
    QStringList names;
    for (const auto& entry : Names)
        names << QString::fromLatin1(entry.second);
    return names.join(u'|');
}
