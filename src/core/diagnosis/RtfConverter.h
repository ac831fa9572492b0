#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tovme {

// RTF documents (what Windows makes) as HTML with their text, paragraphs and basic formatting
// (bold, italic, underline, sizes, colours). Japanese arrives as code-page escapes (\ansicpg932,
// \'82\'a0) or \u escapes; the HTML holds it as character references.
//
// The conversion is Debian's unrtf (`unrtf --html`), run as a child process with a time limit.
// nullopt when unrtf is not installed, fails, or takes longer than `timeoutMs`.
std::optional<std::string> ConvertRtfToHtml(const std::filesystem::path& file, int timeoutMs = 10000);

}  // namespace tovme
