#pragma once

#include "core/shell/Clock.h"
#include "core/shell/Workstation.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tovme {

class PageList;

// Before the first write to a camcorder in a run (per model, destination and serial number) its
// pages are read afresh and kept as a camcorder data file, so that a write gone wrong can be undone
// with an ordinary Load. Backups are never removed by the program.

// <root>/Backups/<model>-<destination>
std::filesystem::path BackupFolder(const Installation& installation, std::string_view model,
                                   std::string_view dest);

// <date-time>[-<serial>].dat, the date and time as 20261213-142005; characters of the serial that
// do not belong in a file name become "_".
std::string BackupFileName(const LocalDateTime& now, std::string_view serial);

enum class BackupOutcome {
    Saved,       // the backup was written to `file`
    NotNeeded,   // this camcorder was backed up earlier in the run
    ReadFailed,  // a page could not be read: kBackupReadFailedText was shown
    SaveFailed,  // the file could not be written: kBackupSaveFailedText was shown
};

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::NotNeeded;
    std::filesystem::path file;
    bool writeMayGoOn() const {
        return outcome == BackupOutcome::Saved || outcome == BackupOutcome::NotNeeded;
    }
};

// Texts shown (critical, titled "Data Write") when a backup stops the write.
std::string BackupReadFailedText(Language language, int page);
std::string BackupSaveFailedText(Language language, const std::filesystem::path& file);
inline constexpr char kBackupTitle[] = "Data Write";

// Backs the camcorder up unless it was already backed up in this run: every page of `pages` read
// into a store of its own (never the run's page store, which holds what the technician is about
// to write), saved under BackupFolder with the serial number of the run's store. The link must be
// open. The camcorder counts as backed up only once its file is saved.
BackupResult BackUpBeforeWrite(Workstation& ws, const PageList& pages, std::string_view model,
                               std::string_view dest);

// The same backup for the engines (the adjustment and auto-test runs, the diagnosis clears), before
// their first write: every page of the current model's configuration, when the data handling
// screen's backup tick is on. A model whose configuration cannot be read names no page to keep, and
// nothing is backed up. False when the write must not go on (the reason was shown). The backup's
// reads go through ws.link as it is: attach the unit itself, not a run's observed one.
bool BackUpBeforeRunWrite(Workstation& ws);

}  // namespace tovme
