#pragma once

#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

namespace tovme {

class Messages;

// What the routines over the model databases (auto-test files, switch-check tables) need besides
// their arguments: where boxes go, in which language, and the database password.
struct ModelDataEnv {
    Messages& messages;
    Language language = Language::English;
    DatabaseSettings database;

    // Exclusive, read-write, with the password (a file without one opens as well).
    OpenOptions openOptions() const { return OpenOptions{database.password, true, false}; }
};

// The workstation's messages, language and database settings.
inline ModelDataEnv ModelDataEnvOf(Workstation& workstation) {
    return ModelDataEnv{workstation.messages(), workstation.language, workstation.database};
}

// An engine error that the operation cannot get past: its text in a critical box titled "TovmeW".
void ShowDbError(const ModelDataEnv& env, const DbError& error);

}  // namespace tovme
