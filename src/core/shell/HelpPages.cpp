#include "core/shell/HelpPages.h"

#include <fstream>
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
    for (const auto& page : HelpPages()) {
        // Write beside the page and rename over it, so a page being read is never half written.
        const auto target = folder / page.fileName;
        const auto temporary = folder / (page.fileName + ".tmp");
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << page.html;
            out.close();
            if (!out) {
                std::filesystem::remove(temporary, ec);
                allWritten = false;
                continue;
            }
        }
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::filesystem::remove(temporary, ec);
            allWritten = false;
        }
    }
    return allWritten;
}

}  // namespace tovme
