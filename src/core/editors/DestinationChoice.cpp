/*
 * Backs the save-as window. prefill ticks boxes and fills the free code boxes from the destination
 * folders that exist under <model>/<system>. Ok gathers the ticked and typed codes of both
 * systems, checks every name, then creates the folders and writes one configuration per
 * destination through the editor. The selections of both systems are kept side by side, and
 * switching systems only refills the frame being shown.
 */
#include "core/editors/DestinationChoice.h"

#include "core/editors/ClsDirFind.h"
#include "core/editors/ModelSettingEditor.h"
#include "core/model/ConfigSyntax.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/TextGetters.h"

#include <algorithm>
#include <vector>

namespace tovme {

namespace {

struct Target {
    std::string system;
    std::vector<std::string> dests;
};

}  // namespace

DestinationChoice::DestinationChoice(ModelSettingEditor& editor) : editor_(editor) {}

void DestinationChoice::Load() {
    SelectSystem("NTSC");
}

void DestinationChoice::SelectSystem(const std::string& tvSystem) {
    // Any value other than "PAL" selects NTSC.
    system = tvSystem == "PAL" ? "PAL" : "NTSC";
    prefill();
}

void DestinationChoice::prefill() {
    label4 = editor_.modelName;
    const bool isNtsc = system == "NTSC";
    const auto& codes = isNtsc ? kNtscDestinations : kPalDestinations;
    auto& boxes = isNtsc ? ntsc : pal;
    // freeCodes holds both systems: indexes 0–3 are NTSC and 4–7 PAL. Only this system's four are
    // emptied. Boxes are only ever set here, never cleared.
    const std::size_t firstFree = isNtsc ? 0 : 4;
    for (std::size_t i = 0; i < 4; ++i) freeCodes[firstFree + i].clear();
    const std::string model(syntax::TrimBlanks(editor_.modelName));
    // Only a file that was opened has destinations of its own to show.
    if (editor_.label3.empty() || !IsPlainName(model)) return;
    ClsDirFind find;
    find.DirParh = ResolvePath(editor_.modelRoot(), std::filesystem::path(model) / system);
    // With HierarchyValue 0 only the system folder's direct subfolders are listed, each one a
    // destination. Entry 0 is the system folder itself, so the loop starts at 1; a missing folder
    // gives a PathValue of -1 and no passes.
    find.HierarchyValue = 0;
    find.Execute();
    std::size_t nextFree = 0;
    for (int i = 1; i <= find.PathValue; ++i) {
        // Folder names are compared upper-cased, so a folder "u2" ticks the "U2" box. Names that
        // are not standard fill the free boxes in the order found, and any after the fourth are
        // dropped.
        const std::string name = syntax::Upper(find.Paths()[static_cast<std::size_t>(i)].filename().string());
        const auto standard =
            std::find_if(codes.begin(), codes.end(), [&](const char* code) { return name == code; });
        if (standard != codes.end())
            boxes[static_cast<std::size_t>(standard - codes.begin())] = true;
        else if (nextFree < 4)
            freeCodes[firstFree + nextFree++] = name;
    }
}

bool DestinationChoice::Ok() {
    Workstation& ws = editor_.workstation();
    std::vector<Target> targets;
    // Both systems are collected whichever frame is shown.
    for (const bool isNtsc : {true, false}) {
        const auto& codes = isNtsc ? kNtscDestinations : kPalDestinations;
        const auto& boxes = isNtsc ? ntsc : pal;
        Target target{isNtsc ? "NTSC" : "PAL", {}};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]) target.dests.push_back(codes[i]);
        for (std::size_t i = isNtsc ? 0 : 4, end = i + 4; i < end; ++i)
            if (const auto code = syntax::TrimBlanks(freeCodes[i]); !code.empty())
                target.dests.emplace_back(code);
        // A system with no destination gets no folder at all.
        if (!target.dests.empty()) targets.push_back(std::move(target));
    }
    if (targets.empty()) {
        msgBox(ws.messages(), ModelSettingText(ws.language, 2), MsgButtons::Ok, MsgIcon::Exclamation,
               ModelSettingText(ws.language, 3));
        return false;
    }
    // Every name is checked before anything is made.
    if (!editor_.CheckModelName() || !editor_.CheckSubPageData()) return false;
    for (const auto& target : targets)
        for (const auto& dest : target.dests)
            if (!IsPlainName(dest) || dest.find_first_of(",\r\n") != std::string::npos) {
                msgBox(ws.messages(),
                       editor_.Local("The destination \"", "仕向 \"") + dest +
                           editor_.Local(
                               "\" must be one plain folder name, without \"\\\", \"/\", \"..\" or \",\".",
                               "\" "
                               "はﾌｫﾙﾀﾞ名として使える名前にして下さい。(\"\\\"、\"/"
                               "\"、\"..\"、\",\"は使えません)"),
                       MsgButtons::Ok, MsgIcon::Exclamation, ModelSettingText(ws.language, 3));
                return false;
            }

    const std::string model(syntax::TrimBlanks(editor_.modelName));
    // n covers every entry, so a successful WriteModelConfig also records the settings as saved.
    const int n = static_cast<int>(editor_.entries.size());
    std::error_code ignored;
    const auto modelFolder = ResolvePath(editor_.modelRoot(), model);
    // Errors from creating folders are ignored; only the results of WriteModelConfig decide
    // whether the window closes.
    std::filesystem::create_directories(modelFolder, ignored);
    bool allWritten = true;
    for (const auto& target : targets) {
        const auto systemFolder = ResolvePath(modelFolder, target.system);
        std::filesystem::create_directory(systemFolder, ignored);
        for (const auto& dest : target.dests) {
            const auto destFolder = ResolvePath(systemFolder, dest);
            std::filesystem::create_directory(destFolder, ignored);
            std::filesystem::create_directory(ResolvePath(destFolder, "Usr"), ignored);
            // The call comes before allWritten, so every destination is still tried after one
            // fails.
            allWritten = editor_.WriteModelConfig(destFolder, dest, n) && allWritten;
        }
    }
    // After any failed write the window stays open and no success message is shown.
    if (!allWritten) return false;
    msgBox(ws.messages(), ModelSettingText(ws.language, 6));
    return true;
}

}  // namespace tovme
