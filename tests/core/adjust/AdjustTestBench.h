#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

namespace tovme::test {

// One step as the tests write and read it.
struct Step {
    int no = 1;
    std::string comment = "step";
    std::string page = "0", addr = "10", data = "20", mask = "00", action = "Write";
    int wait = 0, ok = 0, ng = 0, times = 0, interval = 0;
};

// The kind of error that opening `file` with `password` raises (Engine when it opens).
DbErrorKind KindOfErrorOpen(const std::filesystem::path& file, const std::string& password = "");

// A blank step, the default row of the step editor.
Step BlankStep(int no);

// An installation with the AutoAdj folder, a workstation on fakes and the adjustment module.
class AdjustTestBench {
public:
    AdjustTestBench();

    std::filesystem::path adjustFolder() const { return folder.path() / "Model" / "AutoAdj"; }
    Database open(const std::filesystem::path& file) const;

    // Makes a file with the table `Main` (with the password) and makes it the current file.
    std::filesystem::path makeCurrentFile(const std::string& name);
    void addSteps(const std::filesystem::path& file, const std::string& table, int buttonNo,
                  const std::string& title, const std::vector<Step>& steps);
    // A fresh AtWork holding `steps`.
    void fillAtWork(const std::vector<Step>& steps);
    // The rows of one button in stored order: "No|title|comment".
    std::vector<std::string> button(const std::filesystem::path& file, const std::string& table,
                                    int buttonNo) const;

    TempFolder folder;
    FakeMessages messages;
    FakeClock clock;
    Workstation workstation;
    MdlAutoAdjust adjust;
};

}  // namespace tovme::test
