/*
 * Shows a database error's text in a critical box titled TovmeW.
 */
#include "core/autotest/ModelDataEnv.h"

#include "core/shell/Messages.h"

namespace tovme {

void ShowDbError(const ModelDataEnv& env, const DbError& error) {
    msgBox(env.messages, error.what(), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
}

}  // namespace tovme
