#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/shell/db/Database.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

namespace tovme::test {

// A Process folder in a temporary folder and the services the auto-test operations need.
class AutoTestFixture : public ::testing::Test {
protected:
    AutoTestFixture() { std::filesystem::create_directories(process); }

    // A new file made through New's own routine; the messages of making it are cleared.
    AutoTestFile makeFile(const std::string& name) {
        AutoTestFile file(env, process);
        EXPECT_TRUE(file.create(name)) << (messages.boxes().empty() ? "" : messages.lastText());
        messages.clear();
        return file;
    }

    Database openFile(const std::filesystem::path& path) { return Database::open(path, env.openOptions()); }

    TempFolder temp;
    std::filesystem::path process = temp.path() / "Model" / "Process";
    FakeMessages messages;
    ModelDataEnv env{messages, Language::English, {}};
};

// One step of a button as the tests write and read it.
struct Step {
    int no;
    std::string mode;
    std::string action;
    std::string page;
    std::string time;
    std::string data;
};

// Appends rows to Work (or to the button table with a button number and title).
inline void AddWorkSteps(Database& database, const std::vector<Step>& steps, const char* table = "Work",
                         int buttonNo = 0, const std::string& title = {}) {
    Recordset rows = database.openTable(table);
    for (const Step& step : steps) {
        rows.addNew();
        rows.set("No", step.no);
        if (buttonNo) {
            rows.set("ButtonNo", buttonNo);
            rows.set("ButtonTitle", title);
        }
        rows.set("Mode", step.mode);
        rows.set("ModeNo", 0);
        rows.set("Action", step.action);
        rows.set("Page", step.page);
        rows.set("Time", step.time);
        rows.set("Data", step.data);
        rows.set("NextStep", 0);
        rows.set("Run", "Yes");
        rows.update();
    }
}

// Values of one field over a table (in stored order, or in the order of `index`).
inline std::vector<std::string> Column(Database& database, const char* table, const char* field,
                                       const char* index = nullptr) {
    Recordset rows = database.openTable(table);
    if (index) rows.setIndex(index);
    std::vector<std::string> values;
    for (; !rows.eof(); rows.moveNext()) values.push_back(rows[field].text());
    return values;
}

}  // namespace tovme::test
