#include "CliDatabase.h"

#include "storage/FirebirdEnvironment.h"

CliDatabase::CliDatabase(OperatorPrompt& prompt) {
    FirebirdEnvironment::prepare();
    data_.setPrompt(&prompt);
    data_.OpenDatabases(TFrZData::MissingDatabase::Refuse);
}
