#pragma once

#include "core/shell/Workstation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

class KiroLibrary;
class RunObserver;

// The safe-write ticks of the data handling screen's menu, in TovmeW.ini; both are on until the
// technician switches them off. The engines follow the verify tick too.
inline constexpr char kSafeWriteSection[] = "SafeWrites";
inline constexpr char kVerifyKey[] = "VerifyAfterWrite";
inline constexpr char kBackupKey[] = "BackupBeforeWrite";
bool SafeWriteTick(const Installation& installation, const char* key);
void SetSafeWriteTick(const Installation& installation, const char* key, bool on);

// One byte that did not read back as it was written.
struct WriteMismatch {
    int page = 0;  // store page: 0–F, sub pages 1A–1F
    int address = 0;
    std::uint8_t written = 0;
    std::optional<std::uint8_t> read;  // none: the read back failed
    bool operator==(const WriteMismatch&) const = default;
};

// What reading back after a write found. A byte the camcorder does not have is no mismatch: it was
// never stored, and nothing was promised for it. Nor is a live byte, one the camcorder changes by
// itself (a measured level, a status): a byte that reads otherwise than written is read again
// kVerifyRereads times, and only one that reads the same every time counts.
struct VerifyReport {
    std::vector<WriteMismatch> mismatches;
    std::vector<int> unreadPages;  // pages whose read back failed as a whole
    bool ok() const { return mismatches.empty() && unreadPages.empty(); }
    void add(const VerifyReport& other);
};

inline constexpr int kVerifyRereads = 4;

// A page as it went to SKiro_Set_Data: kiro::kNoByte where nothing was sent.
using SentPage = std::array<std::int16_t, 256>;

// Reads page `libraryPage` back with a page read and compares every byte that was sent. The
// camcorder must be on the pages the write went to (its sub pages for a sub page). `page` is the
// store page the report names.
VerifyReport VerifyPageWrite(KiroLibrary& kiro, int page, std::int16_t libraryPage, const SentPage& sent);

// Reads one written byte back with SKiro_Read. A read the library reports as failed is a
// mismatch without a read value; "no byte" means the camcorder does not have it.
std::optional<WriteMismatch> VerifyByteWrite(KiroLibrary& kiro, int page, std::int16_t libraryPage,
                                             int address, std::uint8_t written);

// For the engines: when `verify` (the verify tick, read once when the run starts) is on, reads back
// a byte a run has just written (library page and address, as the run wrote it) and reports a
// difference to `observer`. The run's course does not change.
void VerifyRunWrite(bool verify, KiroLibrary& kiro, RunObserver& observer, std::int16_t page,
                    std::int16_t address, std::int16_t written);
// The same with the tick read from the installation's settings now.
void VerifyRunWrite(const Installation& installation, KiroLibrary& kiro, RunObserver& observer,
                    std::int16_t page, std::int16_t address, std::int16_t written);

// How many mismatches the verify message lists before it only counts the rest.
inline constexpr std::size_t kVerifyListed = 5;

// The text shown instead of "Data Write Completed." when the read back differs: the page, address,
// written and read values of the first kVerifyListed mismatches, then how many more.
std::string VerifyFailedText(const VerifyReport& report, Language language);
inline constexpr char kVerifyFailedTitle[] = "Data Write";

}  // namespace tovme
