#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// The help pages shipped with the workstation: the technician's guide, the editor-mode guide and
// the data-creating guide. They live in the installation folder, where the menus open them.
constexpr const char* kHelpReadme = "Readme.html";
constexpr const char* kHelpEditorReadme = "EDReadme.html";
constexpr const char* kHelpDataCreatingReadme = "ReadmeE.html";

struct HelpPage {
    std::string fileName;
    std::string html;
};

// Every help page with its full text.
const std::vector<HelpPage>& HelpPages();

// Writes every help page into `folder` (created when missing), replacing older copies.
// Returns false when a page could not be written.
bool InstallHelpPages(const std::filesystem::path& folder);

}  // namespace tovme
