/*
 * Runs the data handling screen. It picks model, TV system and destination, and keeps the page
 * list and page store in step with that choice. It also turns grid edits into store changes, runs
 * reads and writes over the link, and compares the store or two files. Load must come first: it
 * opens the link and reads the saved choices, then StartUpSelection applies them through the same
 * Choose methods the lists use. recomputePaths mirrors the choices into ws_.current and Unload
 * saves them. A Read or Write that passes the link check sets lockout_, and both then return
 * Ignored until Load runs again.
 */
#include "core/datahandling/DataHandlingScreen.h"

#include "core/datahandling/Cell.h"
#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/PageId.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageView.h"
#include "core/datahandling/WriteBackup.h"
#include "core/datahandling/WriteVerify.h"
#include "core/link/MemoryAccess.h"
#include "core/model/FolderList.h"
#include "core/model/ModelPaths.h"
#include "core/model/TextFile.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/HexText.h"
#include "core/shell/IniFile.h"
#include "core/shell/Messages.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/PathResolver.h"
#include "core/shell/WindowsText.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tovme {

namespace {

std::optional<int> AddressOf(std::string_view text) {
    // The result must fit one page byte. For example "FF" gives 255 and is accepted, "100" gives
    // 256 and is refused, and a negative result is refused too.
    const std::int32_t address = HexToLong(text);
    if (address < 0 || address > 0xFF) return std::nullopt;
    return address;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

DataHandlingScreen::DataHandlingScreen(Workstation& ws) : ws_(ws), modelRoot_(ws.installation().modelRoot()) {
    // Both ticks start from the saved installation settings, and the setters below change the
    // field and the saved setting together.
    verifyWrites_ = SafeWriteTick(ws_.installation(), kVerifyKey);
    backupWrites_ = SafeWriteTick(ws_.installation(), kBackupKey);
}

void DataHandlingScreen::setVerifyWrites(bool on) {
    verifyWrites_ = on;
    SetSafeWriteTick(ws_.installation(), kVerifyKey, on);
}

void DataHandlingScreen::setBackupWrites(bool on) {
    backupWrites_ = on;
    SetSafeWriteTick(ws_.installation(), kBackupKey, on);
}

std::filesystem::path DataHandlingScreen::backupFolder() const {
    return BackupFolder(ws_.installation(), model_, dest_);
}

PageStore& DataHandlingScreen::store() {
    return ws_.pageStore();
}

const PageStore& DataHandlingScreen::store() const {
    return ws_.pageStore();
}

bool DataHandlingScreen::Load() {
    // Until the saved model is read, the screen is on the run's current model; a screen whose
    // link does not open closes on it, so closing never writes empty settings.
    model_ = ws_.current.model;
    system_ = ws_.current.tvSystem;
    dest_ = ws_.current.dest;
    dataFolder_ = ws_.current.destFolder;
    informationShown_ = false;
    loading_ = true;
    warning_.reset();
    lockout_ = false;
    // The store and cursors are emptied before the link opens, so a screen whose link fails shows
    // no pages.
    ClearAllPages(store(), pages_);
    pages_.resetCursors();
    loadPageList();

    const std::int16_t code = OpenLink(ws_);
    // On this early return loading_ stays true, so later ChooseModel calls are ignored.
    if (code < 0) {
        ShowUnitError(ws_.messages(), ws_.language, code);
        return false;
    }
    models_ = listFolders(modelRoot_);
    // A value never saved leaves the screen on the run's current model.
    const auto ini = ws_.installation().iniFile();
    const std::string savedModel = ReadIniValue(kModelSection, kModelKey, ini);
    const std::string savedDest = ReadIniValue(kDestSection, kDestKey, ini);
    model_ = savedModel.empty() ? ws_.current.model : savedModel;
    // The TV system is not read from the ini file here; StartUpSelection reads it.
    system_ = ws_.current.tvSystem;
    dest_ = savedDest.empty() ? ws_.current.dest : savedDest;
    loadPageList();
    loading_ = false;
    return true;
}

void DataHandlingScreen::StartUpSelection() {
    // ChooseModel runs first so that dests_ is filled before the saved destination is checked
    // against it. A saved model is only stored in model_ and does not rebuild the lists.
    ChooseModel(model_);
    const auto ini = ws_.installation().iniFile();
    const std::string savedModel = ReadIniValue(kModelSection, kModelKey, ini);
    const std::string savedSystem = ReadIniValue(kTvSystemSection, kTvSystemKey, ini);
    const std::string savedDest = ReadIniValue(kDestSection, kDestKey, ini);
    if (!savedModel.empty()) model_ = savedModel;
    if (!savedSystem.empty()) ChooseTvSystem(savedSystem);
    // A saved destination the current lists do not contain is skipped, and the first destination
    // stays chosen.
    if (Contains(dests_, savedDest)) ChooseDestination(savedDest);
    informationShown_ = true;
}

void DataHandlingScreen::ChooseModel(const std::string& model) {
    // ChooseModel is ignored while loading_ is set. Every modelChange clears loading_.
    if (loading_) return;
    modelChange(model);
    // The lists select their first entries, as if picked.
    if (!systems_.empty()) systemChange(system_, false);
    if (!dests_.empty()) destinationChange(dest_);
}

void DataHandlingScreen::ChooseTvSystem(const std::string& tvSystem) {
    systemChange(tvSystem, false);
    if (!dests_.empty()) destinationChange(dest_);
}

void DataHandlingScreen::ChooseDestination(const std::string& dest) {
    destinationChange(dest);
}

void DataHandlingScreen::modelChange(const std::string& model) {
    model_ = model;
    const auto folder = ModelFolder(modelRoot_, model);
    // While systemChange is calling in, systems_ and system_ are kept, so the system just chosen
    // is not reset to the first folder.
    if (!systemChanging_) {
        systems_ = listFolders(folder);
        system_ = systems_.empty() ? std::string() : systems_.front();
    }
    // Destinations are the folders under model/system. A missing model folder, or a system name
    // that IsPlainName rejects, gives no destinations and an empty dest_.
    dests_ = folder.empty() || !IsPlainName(system_) ? std::vector<std::string>{}
                                                     : listFolders(ResolvePath(folder, system_));
    dest_ = dests_.empty() ? std::string() : dests_.front();
    recomputePaths();
    // Only a different model rewrites ws_.current.model and reloads the page list. loadPageList
    // may then replace that model with the configuration's spelling.
    if (model != ws_.current.model) {
        ws_.current.model = model;
        loadPageList();
    }
    loading_ = false;
}

void DataHandlingScreen::systemChange(const std::string& tvSystem, bool retry) {
    // The flag makes the nested modelChange keep the system lists and stops any re-entry.
    if (systemChanging_) return;
    system_ = tvSystem;
    recomputePaths();
    systemChanging_ = true;
    modelChange(model_);
    systemChanging_ = false;
    // For example, choosing PAL with no destinations shows the not-supported message and tries
    // NTSC with retry true. If NTSC has none either, the recursion stops there.
    if (dests_.empty() && !retry) {
        msgBox(ws_.messages(), kNotSupportedText, MsgButtons::Ok);
        systemChange(tvSystem == "PAL" ? "NTSC" : "PAL", true);
    }
}

void DataHandlingScreen::destinationChange(const std::string& dest) {
    dest_ = dest;
    recomputePaths();
    // The store is emptied before the new destination's information and page list load, so no
    // values from the previous destination stay in the store.
    ClearPageStore(store());
    loadInformation();
    loadPageList();
}

void DataHandlingScreen::recomputePaths() {
    ModelRecord& current = ws_.current;
    current.tvSystem = system_;
    current.dest = dest_;
    current.modelFolder = ModelFolder(modelRoot_, model_);
    // destFolder and cfgPath are derived from model, system and destination together, so each
    // choice change must come back here before loadPageList reads cfgPath.
    current.destFolder = DestFolder(modelRoot_, model_, system_, dest_);
    current.cfgPath = CfgPath(modelRoot_, model_, system_, dest_);
    dataFolder_ = current.destFolder;
}

void DataHandlingScreen::loadPageList() {
    const PageListLoad load =
        LoadPageList(ws_.current.cfgPath, pages_, store(), warning_, ws_.messages(), ws_.clock());
    // The configuration names the model as its makers spell it.
    if (load.found && !load.model.empty()) ws_.current.model = load.model;
}

void DataHandlingScreen::loadInformation() {
    const auto folder = ModelFolder(modelRoot_, model_);
    // For example, model "ABC" with language value 1 reads "ABC-1.dat" from the model folder.
    const std::string name = model_ + "-" + std::to_string(static_cast<int>(ws_.language)) + ".dat";
    information_ = kNoInformationText;
    // information_ keeps the no-information text when the folder or name is unusable or the file
    // is not read.
    if (folder.empty() || !IsPlainName(name)) return;
    FileText file = ReadTextFile(ResolvePath(folder, name));
    // The texts come from Windows installations: the Japanese ones in the Windows code page.
    if (file.status == FileStatus::Read) information_ = WindowsTextToUtf8(file.bytes);
}

std::vector<std::string> DataHandlingScreen::listFolders(const std::filesystem::path& folder) const {
    // An empty path would list the working folder.
    if (folder.empty()) return {};
    return FillFolderList(folder, ReservedModelFolders());
}

void DataHandlingScreen::DataChanged(std::string_view page, std::string_view address, std::string_view text) {
    // An unknown page or an address outside 0..FF is ignored. A text of one character, or of more
    // than two, commits nothing.
    const auto pageNumber = PageIdNumber(page);
    const auto addressNumber = AddressOf(address);
    if (!pageNumber || !addressNumber) return;
    if (text.empty()) {
        store().setValue(*pageNumber, *addressNumber, Cell());
        return;
    }
    // A lower-case "xx" is what a read put into the box, never an entry.
    if (text.size() == 2 && text != "xx") store().commitTyped(*pageNumber, *addressNumber, text);
}

std::string DataHandlingScreen::DataEntered(std::string_view page, std::string_view address,
                                            std::string_view text) {
    // For example "a" gives "0A" and "1FF" gives "FF", since only the low byte is kept; "XX" and
    // "-1" both give "XX". The normalised text is returned for the box even when page or address
    // is invalid.
    const std::string entry = text == "XX" || text == "-1"
                                  ? std::string("XX")
                                  : ByteText(static_cast<std::uint8_t>(HexToLong(text) & 0xFF));
    const auto pageNumber = PageIdNumber(page);
    const auto addressNumber = AddressOf(address);
    if (pageNumber && addressNumber) store().commitTyped(*pageNumber, *addressNumber, entry);
    return entry;
}

std::string DataHandlingScreen::Restore(std::string_view page, std::string_view address) {
    const auto pageNumber = PageIdNumber(page);
    const auto addressNumber = AddressOf(address);
    if (!pageNumber || !addressNumber) return {};
    store().restore(*pageNumber, *addressNumber);
    // Returns the text of the value after restore, or "" for an unknown page or address.
    return store().value(*pageNumber, *addressNumber).text();
}

DataHandlingScreen::RunResult DataHandlingScreen::Read(const TransferRequest& request, DataScreenView& view) {
    if (lockout_) return RunResult::Ignored;
    if (!CheckLink(ws_)) return RunResult::NoLink;
    view.setHourglass(true);
    view.setProgressValue(0);
    view.setProgressVisible(true);
    view.setStatusVisible(true);
    view.setGridRedraw(false);
    view.setActivity("Reading");
    WriteEnableEntries(ws_, true);
    WriteEnableEntries(ws_, false);
    ReadPagesToScreen(ws_, pages_, request, view);
    view.setStatus({});
    view.setActivity({});
    view.setProgressVisible(false);
    view.setHourglass(false);
    view.setGridRedraw(true);
    // The lockout is set after every run that passed the link check, whatever the pages did.
    lockout_ = true;
    return RunResult::Ran;
}

DataHandlingScreen::RunResult DataHandlingScreen::Write(const TransferRequest& request,
                                                        DataScreenView& view) {
    if (lockout_) return RunResult::Ignored;
    if (!CheckLink(ws_)) return RunResult::NoLink;
    // Cleared first, so results from an earlier write are never reported for this one.
    lastVerify_ = {};
    lastBackup_.clear();
    if (backupWrites_) {
        view.setHourglass(true);
        const BackupResult backup = BackUpBeforeWrite(ws_, pages_, model_, dest_);
        view.setHourglass(false);
        view.repaint();
        // A backup that does not let the write go on locks the screen without writing any page.
        if (!backup.writeMayGoOn()) {
            lockout_ = true;
            return RunResult::Ran;
        }
        lastBackup_ = backup.file;
    }
    view.setHourglass(true);
    view.setStatus("Writing: ");
    view.setStatusVisible(true);
    view.setActivity("Writing");
    view.setProgressVisible(true);
    WriteEnableEntries(ws_, true);
    view.setProgressValue(0);
    const bool written =
        WritePagesFromScreen(ws_, pages_, request, view, verifyWrites_ ? &lastVerify_ : nullptr);
    // Write enable is switched back off whatever the write returned.
    WriteEnableEntries(ws_, false);
    view.setStatus({});
    view.setActivity({});
    view.setProgressVisible(false);
    view.setHourglass(false);
    lockout_ = true;
    // After a failure the technician has been told what was not written; "completed" would
    // contradict it.
    if (!lastVerify_.ok())
        msgBox(ws_.messages(), VerifyFailedText(lastVerify_, ws_.language), MsgButtons::Ok, MsgIcon::Critical,
               kVerifyFailedTitle);
    else if (written)
        msgBox(ws_.messages(), kWriteCompletedText, MsgButtons::Ok, MsgIcon::Information,
               kWriteCompletedTitle);
    return RunResult::Ran;
}

bool DataHandlingScreen::CompareWithFile(const std::filesystem::path& file) {
    auto loaded = LoadCompareFile(file, ws_.messages(), ws_.language);
    if (!loaded) return false;
    comparedFile_ = std::move(loaded);
    // With the store as one side, only the right-hand path is set, in the same left/right order
    // CompareFiles uses; RefreshComparison then fills the differences.
    comparison_ = {true, true, {}, file, {}};
    RefreshComparison();
    return true;
}

bool DataHandlingScreen::CompareFiles(const std::filesystem::path& left, const std::filesystem::path& right) {
    // Both files must load, and a failure of the first skips the second. Either failure leaves the
    // current comparison untouched.
    const auto a = LoadCompareFile(left, ws_.messages(), ws_.language);
    if (!a) return false;
    const auto b = LoadCompareFile(right, ws_.messages(), ws_.language);
    if (!b) return false;
    comparedFile_.reset();
    // No file is kept: two files never change, so their differences are computed once here, and
    // RefreshComparison returns early for this mode.
    comparison_ = {true, false, left, right, ComparePages(*a, *b)};
    return true;
}

void DataHandlingScreen::RefreshComparison() {
    if (!comparison_.active || !comparison_.withStore || !comparedFile_) return;
    std::vector<int> shown;
    // Only pages that have a tab are compared; a tab without a page number is skipped.
    for (int tab = 0; tab < pages_.TabCount(); ++tab)
        if (const auto page = pages_.pageOfTab(tab)) shown.push_back(*page);
    comparison_.differences = ComparePages(store(), *comparedFile_, shown);
}

void DataHandlingScreen::EndCompare() {
    comparison_ = {};
    comparedFile_.reset();
}

std::bitset<256> DataHandlingScreen::compareMarks(int page) const {
    std::bitset<256> marks;
    // Marks exist only for a comparison with the store. Each difference sets the bit of its
    // address, so a difference at page 3, address 0x1A sets bit 26 of page 3's marks.
    if (!comparison_.active || !comparison_.withStore) return marks;
    for (const auto& d : comparison_.differences)
        if (d.page == page) marks.set(static_cast<std::size_t>(d.address));
    return marks;
}

bool DataHandlingScreen::ConfirmToMenu() {
    return msgBox(ws_.messages(), kToMenuQuestion, MsgButtons::YesNo, MsgIcon::Critical) == MsgAnswer::Yes;
}

void DataHandlingScreen::Unload() {
    ws_.link.library().Kiro_Close();
    const auto ini = ws_.installation().iniFile();
    // The three choices are written as they stand, even when empty.
    WriteIniValue(kModelSection, kModelKey, ini, model_);
    WriteIniValue(kTvSystemSection, kTvSystemKey, ini, system_);
    WriteIniValue(kDestSection, kDestKey, ini, dest_);
    // The saved model counts as set only with its port; without it the main menu would ask for a
    // model although the run works on this one (a selection closed by its window control saves
    // nothing).
    if (!ws_.current.port.empty()) WriteIniValue(kPortSection, kPortKey, ini, ws_.current.port);
    // ws_.current receives the same choices written to the ini file, and ApplyModelPaths is given
    // the model root.
    ModelRecord& current = ws_.current;
    current.model = model_;
    current.tvSystem = system_;
    current.dest = dest_;
    ApplyModelPaths(current, modelRoot_);
}

std::string DataHandlingScreen::SubPageRegisterText() const {
    const SubPageRegister& reg = store().subPage();
    // The four register values are printed in decimal, one per line, separated by CR LF.
    return "Sub Page: " + std::to_string(reg.kaSubPageName) +
           "\r\nSub Addr: " + std::to_string(reg.kaSubPageAddr) +
           "\r\nSub Page Data: " + std::to_string(reg.kaSubPageData) +
           "\r\nNormal Mode Data: " + std::to_string(reg.kaSubPageNormalMode);
}

}  // namespace tovme
