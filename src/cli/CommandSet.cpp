/*
 * Builds one object for each verb, sorts them by name and serves both the lookup and the usage
 * text from that single list. A verb left out of the constructor can be neither found by name nor
 * seen in the usage.
 */
#include "CommandSet.h"

#include "AuditCommand.h"
#include "ClearCommand.h"
#include "ComplianceCommand.h"
#include "ConfigCommand.h"
#include "DownloadCommand.h"
#include "HelpLayout.h"
#include "InitDbCommand.h"
#include "LogCommand.h"
#include "ProbeDeviceCommand.h"
#include "ProbesCommand.h"
#include "QueryCommand.h"
#include "RecordsCommand.h"
#include "ReportCommand.h"
#include "SharedFlags.h"
#include "TomCommand.h"
#include "TourCommand.h"
#include "VehicleCommand.h"

#include <algorithm>

CommandSet::CommandSet() {
    commands_.push_back(std::make_unique<AuditCommand>());
    commands_.push_back(std::make_unique<ClearCommand>());
    commands_.push_back(std::make_unique<ComplianceCommand>());
    commands_.push_back(std::make_unique<ConfigCommand>());
    commands_.push_back(std::make_unique<DownloadCommand>());
    commands_.push_back(std::make_unique<InitDbCommand>());
    commands_.push_back(std::make_unique<LogCommand>());
    commands_.push_back(std::make_unique<ProbeDeviceCommand>());
    commands_.push_back(std::make_unique<ProbesCommand>());
    commands_.push_back(std::make_unique<QueryCommand>());
    commands_.push_back(std::make_unique<RecordsCommand>());
    commands_.push_back(std::make_unique<ReportCommand>());
    commands_.push_back(std::make_unique<TomCommand>());
    commands_.push_back(std::make_unique<TourCommand>());
    commands_.push_back(std::make_unique<VehicleCommand>());
    // The sort fixes the usage order whatever the order of the lines above. QString compares by
    // code unit, so "compliance" comes before "config" because m precedes n.
    std::sort(commands_.begin(), commands_.end(),
              [](const auto& a, const auto& b) { return a->name() < b->name(); });
}

// The match is exact and case-sensitive, so "Config" does not find "config". The set keeps
// ownership: the pointer is valid only while the set lives, and the caller must not delete it.
CliCommand* CommandSet::find(const QString& name) const {
    for (const auto& command : commands_)
        if (command->name() == name)
            return command.get();
    return nullptr;
}

void CommandSet::printUsage(QTextStream& out) const {
    out << "Kullanım: vardelon-cli [--json] [--yes] <komut> [seçenekler]\n\nKomutlar:\n";
    for (const auto& command : commands_)
        out << HelpLayout::line(command->name(), command->summary());
    out << "\nSeçenekler:\n" << HelpLayout::options(SharedFlags::options());
}
