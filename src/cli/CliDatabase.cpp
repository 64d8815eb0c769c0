/*
 * Sets the engine and prompt up before opening, which may need both.
 */
#include "CliDatabase.h"

#include "storage/FirebirdEnvironment.h"

CliDatabase::CliDatabase(OperatorPrompt& prompt, TFrZData::MissingDatabase missing) {
    FirebirdEnvironment::prepare();
    data_.setPrompt(&prompt);
    data_.OpenDatabases(missing);
}
