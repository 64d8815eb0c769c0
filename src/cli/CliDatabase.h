#pragma once

#include "storage/TFrZData.h"

class OperatorPrompt;

// The program's databases for one command, opened as the desktop program opens
// them: the embedded engine prepared, the main database and this year's tables
// (the tables created when missing), `prompt` speaking for them. The main
// database itself must exist unless `missing` says to create it (init-db). The
// settings (read before any command runs) name the data folder. An error raises AppError, which the
// command line shows as its message.
class CliDatabase {
public:
    CliDatabase(OperatorPrompt& prompt,
                TFrZData::MissingDatabase missing = TFrZData::MissingDatabase::Refuse);

    TFrZData& data() { return data_; }

private:
    TFrZData data_;
};
