/*
 * Lets GoogleTest show a refusal as its line number and reason.
 */
#pragma once

#include "definitions/ImportedDefinition.h"

#include <QString>
#include <ostream>

inline void PrintTo(const DefinitionRefusal& refusal, std::ostream* out) {
    *out << "line " << refusal.line << ": " << refusal.reason.toStdString();
}
