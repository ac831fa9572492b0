#include "core/datahandling/NotSupportedWarning.h"

#include "core/shell/Clock.h"
#include "core/shell/Messages.h"

namespace tovme {

bool NotSupportedWarning::show(Messages& messages, const Clock& clock) {
    // A request while the box is still up (an event handled by its modal loop) is the same warning.
    if (open_) return false;
    if (closedAt_ && clock.steadyNow() - *closedAt_ < kRearm) return false;
    {
        open_ = true;
        struct Closed {
            bool& open;
            ~Closed() { open = false; }
        } closed{open_};
        msgBox(messages, "This Model is Not Supported, or does not Exist.", MsgButtons::Ok,
               MsgIcon::Exclamation, "TovmeW");
    }
    // The technician may read the box for seconds; the requests of the same change come after it.
    closedAt_ = clock.steadyNow();
    return true;
}

}  // namespace tovme
