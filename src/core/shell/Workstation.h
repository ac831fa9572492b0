#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/link/Link.h"
#include "core/records/RecordSettings.h"
#include "core/shell/Installation.h"
#include "core/shell/WinHook.h"
#include "core/shell/db/DatabaseSettings.h"

namespace tovme {

class Messages;
class Clock;
class PageStore;
class RecordShipper;

enum class Language { Japanese = 1, English = 2 };

// "Normal", "Create", "EditorFull", or the empty text that a lowered EditorFull gives after start-up
// (callers treat it like Create).
enum class OperatingMode { Normal, Create, EditorFull, Lowered };

// The model the technician works on.
struct ModelRecord {
    std::string model;     // CurrentModel
    std::string dest;      // CurrentDest
    std::string tvSystem;  // CurrentTvSystem: "NTSC" or "PAL"
    std::string port;      // CurrentPort: hexadecimal text such as "378"
    std::filesystem::path modelFolder;  // ModelFolder
    std::filesystem::path destFolder;   // DestFolder
    std::filesystem::path cfgPath;      // CfgPath: empty until a model is set
};

// What the workstation keeps for the whole run. Created in main() and handed by reference to
// every window; there are no global variables.
class Workstation {
public:
    Workstation(Installation installation, Messages& messages, Clock& clock);
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    const Installation& installation() const { return installation_; }
    Messages& messages() { return messages_; }
    Clock& clock() { return clock_; }
    // The camcorder memory as read, edited and loaded; it outlives the data handling screen.
    PageStore& pageStore() { return *pageStore_; }
    const PageStore& pageStore() const { return *pageStore_; }

    ModelRecord current;
    OperatingMode operatingMode = OperatingMode::Normal;
    bool editorFlag = false;      // the start-up mode was EditorFull
    bool modeFixed = false;       // start-up is over: the mode can no longer be raised
    Language language = Language::English;
    std::string languageFileTail;  // second line of Language.dat, kept verbatim
    bool modelConfirmed = false;
    mdlWinHook winHook;  // the keyboard hook registry of the run windows
    Link link;  // the one link to the interface unit (core/link/MemoryAccess.h operates on it)
    DatabaseSettings database;  // how model databases are opened (their password)
    // The camcorders (model, destination, serial number) backed up before a write in this run.
    std::set<std::string> backedUpCamcorders;
    RecordSettings records;  // [Records] of TovmeW.ini, read when the workstation is made
    // Sends the run records to the central database, when one is set and the program ships them.
    std::unique_ptr<RecordShipper> recordShipper;

private:
    Installation installation_;
    Messages& messages_;
    Clock& clock_;
    // Held by pointer so that the run-wide state does not pull the page model into every file.
    std::unique_ptr<PageStore> pageStore_;
};

}  // namespace tovme
