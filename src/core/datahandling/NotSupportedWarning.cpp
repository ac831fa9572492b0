#include "core/datahandling/NotSupportedWarning.h"

#include "core/shell/Clock.h"
#include "core/shell/Messages.h"

namespace tovme {

bool NotSupportedWarning::show(Messages& messages, const Clock& clock) {
    const auto now = clock.steadyNow();
    if (shownAt_ && now - *shownAt_ < kRearm) return false;
    shownAt_ = now;
    msgBox(messages, "This Model is Not Supported, or does not Exist.", MsgButtons::Ok, MsgIcon::Exclamation,
           "TovmeW");
    return true;
}

}  // namespace tovme
