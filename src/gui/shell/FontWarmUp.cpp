#include "gui/shell/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace tovme {

// Fontconfig keeps one configuration for the process and builds it once, whichever thread asks
// first; Qt's font database asks for the same one when the first text is measured.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tovme
