#include "core/adjust/MdlAutoAdjust.h"

#include "core/adjust/ButtonRows.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/TextGetters.h"
#include "core/shell/db/Compaction.h"
#include "core/shell/db/SqlText.h"

namespace tovme {

namespace fs = std::filesystem;

bool MdlAutoAdjust::NewFile() {
    Messages& messages = workstation_.messages();
    const Language language = workstation_.language;
    const auto name = messages.input({MenuText(language, 10), MenuText(language, 11), ""});
    if (!name || name->empty()) {
        msgBox(messages, MenuText(language, 12), MsgButtons::Ok, MsgIcon::Exclamation,
               MenuText(language, 13));
        return false;
    }
    if (!IsPlainName(*name)) {
        // A name that leads out of the folder: no file can be made with it.
        msgBox(messages, SwitchDataText(language, 8), MsgButtons::Ok, MsgIcon::Exclamation,
               SwitchDataText(language, 9));
        return false;
    }
    if (fs::exists(ResolvePath(adjustFolder(), *name + kAdjustExtension))) {
        msgBox(messages, MenuText(language, 14), MsgButtons::Ok, MsgIcon::Exclamation,
               MenuText(language, 15));
        return false;
    }
    fs::path path = adjustFolder() / *name;
    if (!MakeAdjustTable(path, kAdjustMainTable, AdjustStepFields(), true)) return false;
    {
        Database db = openFile(path);
        db.createIndex(kAdjustMainTable, {"NoSort", {"No"}});
    }
    state.adjustFilePath = path;
    state.adjustTable = kAdjustMainTable;
    state.adjustTitle = *name;
    openCurrent().openTable(state.adjustTable);
    msgBox(messages, MenuText(language, 16), MsgButtons::Ok);
    state.adjustPage = 1;
    return true;
}

bool MdlAutoAdjust::OpenFile(const fs::path& chosen) {
    if (chosen.empty()) return false;
    const std::string fileName = chosen.filename().string();
    const std::string title = fileName.substr(0, fileName.size() > 4 ? fileName.size() - 4 : 0);
    const std::string& password = workstation_.database.password;

    // What an earlier compaction left beside the file is removed by the compaction itself, while it
    // holds the file: removed here, it could be the copy of a compaction running elsewhere.
    std::error_code ignored;
    fs::permissions(chosen, fs::perms::owner_write, fs::perm_options::add, ignored);
    std::string compactError;
    try {
        CompactInPlace(chosen, password);
    } catch (const DbError& error) {
        // The file stays as it was; opening it below tells whether it can be used.
        compactError = error.what();
    }

    // A file that cannot be opened, or holds no step table, leaves the current file as it was.
    Database db = openFile(chosen);
    // One that opens is used, but the technician learns that it could not be compacted.
    if (!compactError.empty())
        msgBox(workstation_.messages(), compactError, MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
    try {
        db.newPassword("", password);
    } catch (const DbError&) {
        // It has one already.
    }
    if (!EqualsNoCase(title, kAdjustMainTable) && db.hasTable(title)) {
        try {
            db.renameTable(title, kAdjustMainTable);
        } catch (const DbError&) {
        }
    }
    db.openTable(kAdjustMainTable);
    state.adjustFilePath = chosen;
    state.adjustTable = kAdjustMainTable;
    state.adjustTitle = title;
    state.adjustPage = 1;
    return true;
}

bool MdlAutoAdjust::OpenAtEntry() {
    const std::string& model = workstation_.current.model;
    state.clearFile();
    if (!IsPlainName(model)) return false;
    const fs::path path = ResolvePath(adjustFolder(), model + kAdjustExtension);
    for (const std::string& table : {model, std::string(kAdjustMainTable)}) {
        try {
            Database db = openFile(path);
            db.openTable(table);
            state.adjustFilePath = path;
            state.adjustTable = table;
            state.adjustTitle = model;
            state.adjustPage = 1;
            return true;
        } catch (const DbError& error) {
            if (error.kind() != DbErrorKind::NoSuchTable) return false;
        }
    }
    return false;
}

bool MdlAutoAdjust::OpenAtButton(const fs::path& file, int buttonNo) {
    state.clearFile();
    const std::string title = file.stem().string();
    try {
        Database db = openFile(file);
        const std::string table = db.hasTable(kAdjustMainTable) ? kAdjustMainTable
                                  : db.hasTable(title)          ? title
                                                                : "";
        if (table.empty()) return false;
        std::string caption;
        for (Recordset rows = db.query(
                 "SELECT [ButtonTitle] FROM " + QuoteIdentifier(table) + " WHERE [ButNo] = ?", {buttonNo});
             !rows.eof(); rows.moveNext())
            if (caption.empty()) caption = rows["ButtonTitle"].text();
        state.adjustFilePath = file;
        state.adjustTable = table;
        state.adjustTitle = title;
        state.adjustPage = (buttonNo - 1) / kAdjustButtonsPerPage + 1;
        state.adjustButNo = buttonNo;
        state.adjustButTitle = caption;
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace tovme
