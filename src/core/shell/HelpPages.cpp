#include "core/shell/HelpPages.h"

#include "core/shell/AtomicFile.h"

#include <system_error>

namespace tovme {

namespace {

const char kReadme[] =
#include "embedded/Readme.inc"
    ;
const char kEditorReadme[] =
#include "embedded/EDReadme.inc"
    ;
const char kDataCreatingReadme[] =
#include "embedded/ReadmeE.inc"
    ;

}  // namespace

const std::vector<HelpPage>& HelpPages() {
    static const std::vector<HelpPage> pages = {
        {kHelpReadme, kReadme},
        {kHelpEditorReadme, kEditorReadme},
        {kHelpDataCreatingReadme, kDataCreatingReadme},
    };
    return pages;
}

bool InstallHelpPages(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool allWritten = true;
    // Through the program's one save routine: a page being read is never half written, and no
    // name a stranger can plant beforehand is ever opened.
    for (const auto& page : HelpPages())
        allWritten = WriteFileAtomically(folder / page.fileName, page.html) && allWritten;
    return allWritten;
}

}  // namespace tovme
