/*
 * Keeps a camcorder's pages on disk before the first write of a run. BackUpBeforeWrite reads the
 * given pages into a fresh PageStore, formats them as a page file and saves it atomically under
 * the folder from BackupFolder, with the name from BackupFileName. Only after that save does it
 * record the camcorder in ws.backedUpCamcorders, so later writes in the same run skip it. A failed
 * read or save shows a critical message and blocks the write. BackUpBeforeRunWrite is the engines'
 * way in: it checks the backup tick and the model configuration, loads the page list, then calls
 * BackUpBeforeWrite.
 */
#include "core/datahandling/WriteBackup.h"

#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageId.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageTransfers.h"
#include "core/datahandling/WriteVerify.h"
#include "core/model/ModelConfig.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/Messages.h"

#include <cctype>
#include <cstdio>
#include <system_error>

namespace tovme {

std::filesystem::path BackupFolder(const Installation& installation, std::string_view model,
                                   std::string_view dest) {
    return installation.root() / "Backups" / (std::string(model) + "-" + std::string(dest));
}

std::string BackupFileName(const LocalDateTime& now, std::string_view serial) {
    char stamp[32];
    // Year takes four digits and every other field two, zero-padded, so a month of 3 becomes "03"
    // and names sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string name = stamp;
    if (!serial.empty()) {
        name += "-";
        for (char c : serial) {
            const auto u = static_cast<unsigned char>(c);
            // A serial "AB 12/3" becomes "AB_12_3". The cast to unsigned char keeps isalnum
            // defined for bytes above 0x7F.
            name += std::isalnum(u) || c == '-' || c == '_' || c == '.' ? c : '_';
        }
    }
    return name + ".dat";
}

std::string BackupReadFailedText(Language language, int page) {
    if (language == Language::Japanese)
        return "書き込み前のバックアップのため、ページ " + PageIdText(page) +
               " を読み込めませんでした。\n書き込みは行いませんでした。";
    return "The backup before writing could not read page " + PageIdText(page) + ".\nNothing was written.";
}

std::string BackupSaveFailedText(Language language, const std::filesystem::path& file) {
    if (language == Language::Japanese)
        return "書き込み前のバックアップを保存できませんでした。\n" + file.string() +
               "\n書き込みは行いませんでした。";
    return "The backup before writing could not be saved:\n" + file.string() + "\nNothing was written.";
}

BackupResult BackUpBeforeWrite(Workstation& ws, const PageList& pages, std::string_view model,
                               std::string_view dest) {
    const std::string serial = ws.pageStore().SerialNo();
    // The key joins model, destination and serial with newlines. With an empty serial, all such
    // camcorders of one model and destination share a single key.
    const std::string key = std::string(model) + "\n" + std::string(dest) + "\n" + serial;
    // Already backed up in this run: the default result, NotNeeded with an empty file path.
    if (ws.backedUpCamcorders.count(key)) return {};
    BackupResult result;
    PageStore backup;
    // A set value names the page that could not be read. Nothing is saved and the key is not
    // recorded, so the next write tries the backup again.
    if (const auto failed = ReadPagesInto(ws, pages, backup)) {
        msgBox(ws.messages(), BackupReadFailedText(ws.language, *failed), MsgButtons::Ok, MsgIcon::Critical,
               kBackupTitle);
        result.outcome = BackupOutcome::ReadFailed;
        return result;
    }
    const std::filesystem::path folder = BackupFolder(ws.installation(), model, dest);
    result.file = folder / BackupFileName(ws.clock().localNow(), serial);
    std::error_code ec;
    // The error is ignored here; the outcome rests only on the save below.
    std::filesystem::create_directories(folder, ec);
    // Two writes within one second must not share a file: the first backup would be lost.
    const std::string stem = result.file.stem().string();
    // If the name is taken, "<stem>~2.dat", then "~3" and so on are tried. An error from exists
    // ends the loop with the current name.
    for (int n = 2; std::filesystem::exists(result.file, ec); ++n)
        result.file = folder / (stem + "~" + std::to_string(n) + ".dat");
    const std::string text = FormatPageFile(serial, backup, kDataFileBlocks);
    if (!WriteFileAtomically(result.file, text)) {
        msgBox(ws.messages(), BackupSaveFailedText(ws.language, result.file), MsgButtons::Ok,
               MsgIcon::Critical, kBackupTitle);
        result.outcome = BackupOutcome::SaveFailed;
        return result;
    }
    // Recorded only after a successful save, so a failed backup is retried on the next write.
    ws.backedUpCamcorders.insert(key);
    result.outcome = BackupOutcome::Saved;
    return result;
}

bool BackUpBeforeRunWrite(Workstation& ws) {
    // Tick off: the write goes on without a backup.
    if (!SafeWriteTick(ws.installation(), kBackupKey)) return true;
    if (ReadModelConfig(ws.current.cfgPath).status != ModelConfigRead::Status::Read) return true;
    // The model's pages and its sub-page register, as the data handling screen takes them.
    PageList pages;
    // Warnings LoadPageList collects are not shown here.
    NotSupportedWarning unused;
    LoadPageList(ws.current.cfgPath, pages, ws.pageStore(), unused, ws.messages(), ws.clock());
    // True for Saved and NotNeeded, false after a failure whose message was already shown.
    return BackUpBeforeWrite(ws, pages, ws.current.model, ws.current.dest).writeMayGoOn();
}

}  // namespace tovme
