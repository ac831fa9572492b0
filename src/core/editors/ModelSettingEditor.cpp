/*
 * Holds the settings of a model configuration file as text boxes, a list of "P:AA:DD" entries and
 * ticked page boxes, checks them, and writes them as a ModelConfig. Unsaved is found by comparing
 * settingsText with a snapshot taken at construction, after OpenFile and after a full write.
 * OpenFile records in opened_ where a file came from and whether it read completely.
 * WriteModelConfig refuses to overwrite a file that was read incompletely, checks that the
 * formatted text parses back to the same settings, lets the technician confirm the checker's
 * findings, and only then writes. Save writes in place when the model name still matches the
 * opened file; otherwise it goes through the save-as window.
 */
#include "core/editors/ModelSettingEditor.h"

#include "core/modeldata/ModelDataChecker.h"
#include "core/modeldata/ModelDataTexts.h"

#include "core/model/ConfigSyntax.h"
#include "core/model/ModelPaths.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"
#include "core/shell/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace tovme {

namespace {

using syntax::IsHex;
using syntax::TrimBlanks;
using syntax::Upper;

constexpr int kFileCannotBeUsed = 4;  // ConfirmText: "The file cannot be used."

std::string hexPair(int value) {
    char text[3];
    // Only the low byte is kept: 300 (0x12C) gives "2C".
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value) & 0xFFu);
    return text;
}

// A sub-page box: one or two hex digits after trimming.
std::optional<int> subPageByte(const std::string& box) {
    const std::string_view text = TrimBlanks(box);
    // Empty boxes and boxes of more than two characters are refused before the hex test.
    if (text.empty() || text.size() > 2 || !IsHex(text, text.size())) return std::nullopt;
    return syntax::HexValue(text);
}

// The boxes a read file ticks. The page lists give at most 16 pages; the editor has 22 boxes, so
// the ids beyond are taken from their range lines, which are read in full.
std::array<bool, kPageBoxCount> boxesOf(const ModelConfigRead& read) {
    std::array<bool, kPageBoxCount> boxes{};
    // Ids with no box (a negative index) are skipped.
    for (const auto& id : read.config.pageIds)
        if (const int box = PageBoxIndex(id); box >= 0) boxes[static_cast<std::size_t>(box)] = true;
    const bool leftOut = std::any_of(read.problems.begin(), read.problems.end(), [](const ConfigProblem& p) {
        return p.kind == ConfigProblemKind::TooManyPages;
    });
    // TooManyPages means pageIds stopped at kMaxPages, so the range lines from kMaxPages on supply
    // the rest. An id like "0A" loses its leading zero to become "A" before it is looked up.
    if (leftOut)
        for (std::size_t i = kMaxPages; i < read.config.rangeLines.size(); ++i) {
            std::string id = read.config.rangeLines[i].id;
            if (id.size() == 2 && id[0] == '0') id.erase(0, 1);
            if (const int box = PageBoxIndex(id); box >= 0) boxes[static_cast<std::size_t>(box)] = true;
        }
    return boxes;
}

bool readCompletely(const ModelConfigRead& read) {
    // TooManyPages is the only problem tolerated, because boxesOf recovers the pages it leaves
    // out.
    return read.status == ModelConfigRead::Status::Read &&
           std::all_of(read.problems.begin(), read.problems.end(),
                       [](const ConfigProblem& p) { return p.kind == ConfigProblemKind::TooManyPages; });
}

}  // namespace

std::filesystem::path OpenedConfig::file() const {
    // If any part is missing the path is empty, and WriteModelConfig then treats the write as
    // going to no opened file.
    if (folder.empty() || model.empty() || dest.empty()) return {};
    // Example: model "ABC", destination "J" gives ABC-J.cfg.
    return folder / (model + "-" + dest + ".cfg");
}

// The snapshot is of the empty settings, so a fresh editor does not count as unsaved.
ModelSettingEditor::ModelSettingEditor(Workstation& ws) : ws_(ws), savedSettings_(settingsText()) {}

std::filesystem::path ModelSettingEditor::modelRoot() const {
    return ws_.installation().modelRoot();
}

std::string ModelSettingEditor::Local(const char* english, const char* japanese) const {
    return ws_.language == Language::Japanese ? japanese : english;
}

void ModelSettingEditor::warn(const std::string& text, const std::string& title) {
    msgBox(ws_.messages(), text, MsgButtons::Ok, MsgIcon::Exclamation, title);
}

std::string ModelSettingEditor::settingsText() const {
    // The entry boxes entryPage, entryAddress and entryData are left out, so text typed but not
    // yet added never counts as unsaved. Every character in the other boxes counts, blanks
    // included.
    std::string text = modelName + '\n' + keyPage + '\n' + keyAddress + '\n' + keyBit + '\n';
    for (bool ticked : pages) text += ticked ? '1' : '0';
    for (const auto& entry : entries) text += '\n' + entry;
    for (const auto& box : subPage) text += '\n' + box;
    return text;
}

bool ModelSettingEditor::Unsaved() const {
    return settingsText() != savedSettings_;
}

bool ModelSettingEditor::SubPageInfoVisible() const {
    // Any ticked box from index 16 on shows the sub-page boxes. AnyPageTicked looks at the first
    // 16 only.
    return std::any_of(pages.begin() + 16, pages.end(), [](bool ticked) { return ticked; });
}

bool ModelSettingEditor::AnyPageTicked() const {
    return std::any_of(pages.begin(), pages.begin() + 16, [](bool ticked) { return ticked; });
}

ModelSettingEditor::AddResult ModelSettingEditor::Add() {
    // addGuard_ blocks every further Add until RearmAdd; Change rearms it.
    if (addGuard_) return AddResult::Beep;
    const std::string page = Upper(TrimBlanks(entryPage));
    const std::string address = Upper(TrimBlanks(entryAddress));
    const std::string data = Upper(TrimBlanks(entryData));
    // Hex as well as the widths: the readers of the file take nothing else.
    if (!IsHex(page, 1) || !IsHex(address, 2) || !IsHex(data, 2)) {
        warn(ModelSettingText(ws_.language, 13));
        return AddResult::Warned;
    }
    // Example: "3:1F:80". Change and Settings take this apart by position.
    entries.push_back(page + ":" + address + ":" + data);
    entryPage.clear();
    entryAddress.clear();
    entryData.clear();
    focus = SetCfgFocus::Text3;
    addGuard_ = true;
    return AddResult::Added;
}

bool ModelSettingEditor::Change() {
    // Without a selection nothing is taken out of the list: it would delete an entry unasked.
    const int index = selected;
    const bool chosen = index >= 0 && index < static_cast<int>(entries.size());
    const std::string entry = chosen ? entries[static_cast<std::size_t>(index)] : std::string();
    // For "3:1F:80": page "3", address "1F", data "80". A shorter entry gives empty parts instead
    // of throwing.
    const std::string page = entry.substr(0, 1);
    const std::string address = entry.size() >= 4 ? entry.substr(2, 2) : std::string();
    const std::string data = entry.size() >= 2 ? entry.substr(entry.size() - 2) : std::string();
    if (!chosen || (page.empty() && address.empty() && data.empty())) {
        warn(Local("Please select the data which wants to change from the list. ",
                   "変更するﾃﾞｰﾀをﾘｽﾄから選択して下さい。"));
        return false;
    }
    entryPage = page;
    entryAddress = address;
    entryData = data;
    // The parts go back into the boxes and the entry leaves the list, so it returns only through
    // Add.
    entries.erase(entries.begin() + index);
    selected = -1;
    RearmAdd();
    focus = SetCfgFocus::Text3;
    return true;
}

bool ModelSettingEditor::Delete() {
    if (selected < 0 || selected >= static_cast<int>(entries.size())) {
        warn(Local("Please select the data which wants to delete from the list. ",
                   "削除するﾃﾞｰﾀをﾘｽﾄから選択して下さい。"));
        return false;
    }
    entries.erase(entries.begin() + selected);
    selected = -1;
    focus = SetCfgFocus::Text3;
    return true;
}

// Returns 1 when the settings are valid. Otherwise it returns 0 after one warning, with focus
// moved to the box at fault. The checks run in order and stop at the first failure.
int ModelSettingEditor::ValidateSettings() {
    const Language language = ws_.language;
    if (TrimBlanks(modelName).empty()) {
        warn(ModelSettingText(language, 8), ModelSettingText(language, 9));
        focus = SetCfgFocus::ModelName;
        return 0;
    }
    // Counted in UTF-8 characters, not bytes, so a Japanese name is measured by its letters.
    if (Utf8Characters(TrimBlanks(modelName)).size() > static_cast<std::size_t>(kModelNameMaxLength)) {
        RefuseLongModelName();
        return 0;
    }
    if (!AnyPageTicked()) {
        warn(ModelSettingText(language, 10));
        focus = SetCfgFocus::PageBoxes;
        return 0;
    }
    if (entries.empty()) {
        warn(ModelSettingText(language, 12));
        focus = SetCfgFocus::Text3;
        return 0;
    }
    // A write-permission byte on a page the file does not list would be written to a page the
    // camcorder's screens never show: the model-data checker finds it, so the editor refuses it.
    for (const std::string& entry : entries) {
        // The page is the entry's first character.
        const std::string page = entry.substr(0, 1);
        const int box = PageBoxIndex(page);
        if (box < 0 || !pages[static_cast<std::size_t>(box)]) {
            warn(WriteEnableOffPageText(language, entry));
            focus = SetCfgFocus::PageBoxes;
            return 0;
        }
    }
    return 1;
}

std::string WriteEnableOffPageText(Language language, const std::string& entry) {
    const std::string page = entry.substr(0, 1);
    if (language == Language::Japanese)
        return "書込許可 " + entry + " のページ " + page +
               " にﾁｪｯｸがありません。ページにﾁｪｯｸを付けるか、書込許可を削除して下さい。";
    return "The write permission " + entry + " is on page " + page +
           ", which is not ticked. Tick the page or delete the write permission.";
}

void ModelSettingEditor::RefuseLongModelName() {
    const std::string most = std::to_string(kModelNameMaxLength);
    warn(ws_.language == Language::Japanese ? "機種名は" + most + "文字までです。"
                                            : "A model name has at most " + most + " characters.",
         ModelSettingText(ws_.language, 9));
    focus = SetCfgFocus::ModelName;
}

bool ModelSettingEditor::Open(const SaveAsWindow& saveAs, const FileChooser& chooseFile) {
    // The save question comes only when a page is ticked. After Yes, the save-as window runs and
    // the open goes ahead whatever that window did.
    if (AnyPageTicked()) {
        const MsgAnswer answer = msgBox(ws_.messages(), ConfirmText(ws_.language, 2), MsgButtons::YesNoCancel,
                                        MsgIcon::Exclamation);
        if (answer == MsgAnswer::Cancel) return false;
        if (answer == MsgAnswer::Yes) saveAs();
    }
    const auto file = chooseFile();
    // The chooser gave no file, so the editor is left as it was.
    if (!file) return false;
    OpenFile(*file);
    return true;
}

void ModelSettingEditor::OpenFile(const std::filesystem::path& file) {
    // DataClear leaves the sub-page boxes and the boxes from index 16 on; both are set from the
    // file below.
    DataClear();
    const std::filesystem::path folder = file.parent_path();
    const std::string title = file.stem().string();
    // Split at the last dash: "AB-C-J" gives model "AB-C" and destination "J". With no dash the
    // whole title is the model and the destination is empty.
    const std::size_t dash = title.rfind('-');
    opened_ = {};
    opened_.folder = folder;
    // The system is the name of the folder above the file's folder: <model>/NTSC/J/ABC-J.cfg gives
    // "NTSC".
    opened_.tvSystem = folder.parent_path().filename().string();
    opened_.model = dash == std::string::npos ? title : title.substr(0, dash);
    opened_.dest = dash == std::string::npos ? std::string() : title.substr(dash + 1);
    label3 = ws_.language == Language::Japanese
                 ? "（ 方式：" + opened_.tvSystem + " , 仕向：" + opened_.dest + " )"
                 : "(System :" + opened_.tvSystem + " ,  Dest:" + opened_.dest + ")";
    modelName = opened_.model;

    const ModelConfigRead read = ReadModelConfig(file);
    // complete is false when the file did not read, or had any problem other than TooManyPages. It
    // later stops WriteModelConfig from replacing this file.
    opened_.complete = readCompletely(read);
    const ModelConfig& config = read.config;
    pages = boxesOf(read);
    for (const auto& entry : config.writeEnable)
        entries.push_back(entry.page + ":" + entry.address + ":" + entry.data);
    keyPage = config.keyInput.page;
    keyAddress = config.keyInput.address;
    keyBit = config.keyInput.bit;
    // The record travels with the file, so saving it again keeps it.
    if (config.subPage)
        subPage = {hexPair(config.subPage->page), hexPair(config.subPage->address),
                   hexPair(config.subPage->subPageData), hexPair(config.subPage->normalData)};
    else
        subPage = {};
    if (!opened_.complete) {
        const std::string text =
            read.status == ModelConfigRead::Status::Read
                ? Local("Part of this file could not be read. It will not be replaced by this editor.",
                        "このﾌｧｲﾙの一部を読めませんでした。このｴﾃﾞｨﾀでは上書きしません。")
                : ConfirmText(ws_.language, kFileCannotBeUsed);
        warn(text);
    }
    // Snapshot taken after reading, so the opened file counts as saved.
    savedSettings_ = settingsText();
}

void ModelSettingEditor::Save(const SaveAsWindow& saveAs) {
    if (ValidateSettings() == 0) return;
    // Writes in place only when the trimmed name equals the opened model. An opened file with no
    // folder or destination goes to the save-as window, which is not shown a second time through
    // SaveAs.
    if (!opened_.model.empty() && TrimBlanks(modelName) == opened_.model) {
        if (opened_.folder.empty() || opened_.dest.empty()) {
            saveAs();
            return;
        }
        if (!CheckModelName() || !CheckSubPageData()) return;
        // All entries are passed, so a successful write updates the saved snapshot.
        if (WriteModelConfig(opened_.folder, opened_.dest, static_cast<int>(entries.size())))
            msgBox(ws_.messages(), ModelSettingText(ws_.language, 1));
        return;
    }
    SaveAs(saveAs);
}

void ModelSettingEditor::SaveAs(const SaveAsWindow& saveAs) {
    // Only the save-as window opens here; the writing happens in DestinationChoice::Ok.
    if (ValidateSettings() == 1) saveAs();
}

void ModelSettingEditor::CmdSave(const SaveAsWindow& saveAs) {
    if (!CheckSubPageData()) return;
    SaveAs(saveAs);
}

void ModelSettingEditor::DataClear() {
    modelName.clear();
    entryPage.clear();
    entryAddress.clear();
    entryData.clear();
    keyPage.clear();
    keyAddress.clear();
    keyBit.clear();
    entries.clear();
    selected = -1;
    // Only the first 16 boxes are cleared.
    std::fill(pages.begin(), pages.begin() + 16, false);
    focus = SetCfgFocus::ModelName;
}

bool ModelSettingEditor::Leave(const SaveAsWindow& saveAs) {
    // Nothing to ask when no page is ticked or nothing changed since the snapshot.
    if (!AnyPageTicked() || !Unsaved()) return true;
    const MsgAnswer answer =
        msgBox(ws_.messages(), ConfirmText(ws_.language, 2), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
    if (answer == MsgAnswer::No) return true;
    if (answer != MsgAnswer::Yes) return false;
    if (ValidateSettings() == 0) return false;
    // Reset so that only a failure during this save-as keeps the editor open.
    writeFailed_ = false;
    saveAs();
    // A cancelled save-as window or a failed write keeps the editor, and the edits, open.
    return !writeFailed_ && !Unsaved();
}

ModelConfig ModelSettingEditor::Settings(int n) const {
    ModelConfig config;
    config.model = std::string(TrimBlanks(modelName));
    for (int box = 0; box < kPageBoxCount; ++box)
        if (pages[static_cast<std::size_t>(box)]) config.pageIds.push_back(PageBoxId(box));
    // n limits how many entries are written; with fewer than all of them, the snapshot is not
    // updated.
    for (int i = 0; i < n && i < static_cast<int>(entries.size()); ++i) {
        const std::string& entry = entries[static_cast<std::size_t>(i)];
        config.writeEnable.push_back({entry.substr(0, 1), entry.size() >= 4 ? entry.substr(2, 2) : "",
                                      entry.size() >= 2 ? entry.substr(entry.size() - 2) : ""});
    }
    if (SubPageInfoVisible()) {
        const auto page = subPageByte(subPage[0]), address = subPageByte(subPage[1]),
                   sub = subPageByte(subPage[2]), normal = subPageByte(subPage[3]);
        // A sub-page record is added only when all four boxes hold one or two hex digits;
        // otherwise none is written.
        if (page && address && sub && normal) config.subPage = SubPageRecord{*page, *address, *sub, *normal};
    }
    std::string address = Upper(TrimBlanks(keyAddress));
    // A single digit is completed as when the box loses the focus.
    if (address.size() == 1) address = "0" + address;
    config.keyInput = {Upper(TrimBlanks(keyPage)), address, std::string(TrimBlanks(keyBit))};
    return config;
}

bool ModelSettingEditor::CheckModelName() {
    const std::string model(TrimBlanks(modelName));
    // Besides failing IsPlainName, a comma, CR or LF refuses the name.
    if (IsPlainName(model) && model.find_first_of(",\r\n") == std::string::npos) return true;
    warn(Local("The model name must be one plain folder name, without \"\\\", \"/\", \"..\" or \",\".",
               "機種名はﾌｫﾙﾀﾞ名として使える名前にして下さい。(\"\\\"、\"/\"、\"..\"、\",\"は使えません)"),
         ModelSettingText(ws_.language, 9));
    focus = SetCfgFocus::ModelName;
    return false;
}

bool ModelSettingEditor::CheckSubPageData() {
    if (!SubPageInfoVisible()) return true;
    // Every one of the four boxes must read as a byte.
    if (std::all_of(subPage.begin(), subPage.end(), [](const std::string& box) { return subPageByte(box); }))
        return true;
    msgBox(ws_.messages(), kSubPageMissingText, MsgButtons::Ok, MsgIcon::Critical, kSubPageMissingTitle);
    return false;
}

bool ModelSettingEditor::WriteModelConfig(const std::filesystem::path& folder, const std::string& destination,
                                          int n) {
    const ModelConfig config = Settings(n);
    const auto failed = [this] {
        writeFailed_ = true;
        warn(ModelSettingText(ws_.language, 7));
        return false;
    };
    const std::filesystem::path target = ResolvePath(folder, CfgFileName(config.model, destination));
    std::error_code ec;
    // With an error code, equivalent gives false when the target does not exist yet, so only an
    // existing file that is the opened one is blocked.
    if (!opened_.complete && !opened_.file().empty() &&
        std::filesystem::equivalent(target, opened_.file(), ec)) {
        warn(Local("Part of this file could not be read when it was opened, so it is not replaced.",
                   "開いた時に一部を読めなかったﾌｧｲﾙなので上書きしません。"));
        writeFailed_ = true;
        return false;
    }
    // What is written must read back as these settings; otherwise the old file stays.
    const ModelConfigRead back = ParseModelConfig(FormatModelConfig(config));
    std::array<bool, kPageBoxCount> ticked{};
    for (const auto& id : config.pageIds) ticked[static_cast<std::size_t>(PageBoxIndex(id))] = true;
    // Pages are compared through boxesOf, so boxes beyond the page-list limit count too. The
    // sub-page record is compared only when its boxes are shown.
    const bool readsBack = readCompletely(back) && back.config.model == config.model &&
                           boxesOf(back) == ticked && back.config.writeEnable == config.writeEnable &&
                           back.config.keyInput == config.keyInput &&
                           (!SubPageInfoVisible() || back.config.subPage == config.subPage);
    if (!readsBack) return failed();
    // The checker's rules on what is about to be written; the technician may save it all the same.
    if (!ConfirmSaveWithFindings(
            ws_.messages(), ws_.language,
            CheckModelFileText(modelRoot(), ws_.database.password, target, FormatModelConfig(config)))) {
        writeFailed_ = true;
        return false;
    }
    if (tovme::WriteModelConfig(folder, config.model, destination, config) != ConfigWriteResult::Written)
        return failed();
    // The snapshot is updated only when every entry was written.
    if (n == static_cast<int>(entries.size())) savedSettings_ = settingsText();
    return true;
}

}  // namespace tovme
