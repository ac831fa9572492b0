/*
 * Handles a first start. It detects an installation root that is missing or empty. It then asks
 * the technician whether to build the demo installation there through MakeDemoInstallation, and
 * reports the first problem if that fails.
 */
#include "core/shell/FirstRun.h"

#include "core/demo/DemoInstallation.h"
#include "core/shell/Messages.h"

#include <system_error>

namespace tovme {

bool IsNewInstallationFolder(const Installation& installation) {
    std::error_code ec;
    // The error_code overload does not throw. A missing path reports not_found, while any other
    // failure to examine it reports a type other than directory, which is treated as not new.
    const auto status = std::filesystem::status(installation.root(), ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() != std::filesystem::file_type::directory) return false;
    // If emptiness cannot be determined, ec is set and the folder counts as not new.
    return std::filesystem::is_empty(installation.root(), ec) && !ec;
}

bool OfferDemoInstallation(Workstation& ws) {
    const std::string root = ws.installation().root().string();
    const auto answer = msgBox(
        ws.messages(),
        "There is no installation folder at " + root +
            " yet.\r\rCreate the demo installation there now? It holds three demo models, each with a "
            "simulated camcorder, to try the workstation on.\r\rNo ends the program. The demo "
            "installation can also be created later with the command\r    tovmew-demo " + root,
        MsgButtons::YesNo, MsgIcon::Question, "TovmeW");
    // Any answer but Yes, including closing the box, declines the offer.
    if (answer != MsgAnswer::Yes) return false;
    const auto result = MakeDemoInstallation(ws.installation().root(), false);
    if (result.ok) return true;
    // The first problem is the cause; the rest follow from it.
    std::string text = "The demo installation could not be created in " + root + ":";
    // If the failed result lists no problems, the message ends at the colon.
    if (!result.problems.empty()) text += "\r" + result.problems.front();
    msgBox(ws.messages(), text, MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
    return false;
}

}  // namespace tovme
