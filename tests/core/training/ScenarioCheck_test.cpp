/*
 * Tests the scenario checker: a good scenario checks clean and survives a format-and-parse round
 * trip, and each single fault is told with its place in the JSON and its text. Damaged JSON is
 * placed by line and column, problems are told in either language, and an unreadable button file
 * is told with the engine's reason. A scenario that fails the check never starts a training. Each
 * case edits one entry of one good scenario, writes it to a temp file, and checks it against an
 * installation root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingSession.h"
#include "support/DemoCopy.h"
#include "support/FakeClock.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using Json = nlohmann::json;

namespace tovme {
// Lets gtest print a ScenarioProblem as file, place and text when a comparison fails; it sits in
// the type's own namespace so argument-dependent lookup finds it.
void PrintTo(const ScenarioProblem& p, std::ostream* os) {
    *os << p.file << " | " << p.place << " | " << p.text;
}
}  // namespace tovme

namespace {

// A scenario on the demo's MZT-KQ40 that checks clean; each case below breaks one thing of it.
Json GoodScenario() {
    // Every section is filled, so each case can break exactly one entry, and its pages, buttons
    // and switch names fit the demo model.
    return Json::parse(R"({
      "title": {"en": "Level", "ja": "レベル"},
      "briefing": {"en": "Adjust the level."},
      "model": "MZT-KQ40", "destination": "J", "system": "NTSC",
      "camcorder": {
        "bytes": [{"page": "A", "address": "62", "value": "10"}],
        "diagnosis": {"ejects": "4002"},
        "switches": [{"name": "REC", "fault": "dead"}],
        "lost-writes": [{"page": "A", "address": "20", "times": 1}],
        "frozen-pages": [{"page": "B"}],
        "noise": [{"page": "0", "address": "70", "noise": 3}],
        "seed": 7
      },
      "checks": {
        "ranges": [{"page": "A", "address": "62", "low": "70", "high": "90"}],
        "diagnosis": {"read": true, "cleared": ["codes"]},
        "buttons": [{"kind": "adjustment", "number": 10}, {"kind": "autotest", "number": 9}],
        "switches-checked": ["MENU"],
        "untouched": [{"page": "A", "address": "30"}],
        "time-limit-minutes": 20
      }
    })");
}

// what names the case in the trace, change edits the good scenario, and place and text are the
// single problem expected.
struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* place;
    const char* text;
};

// The text is always written as "s.json" in a fresh temp folder, so every expected problem names
// that file.
std::vector<ScenarioProblem> Check(const std::string& text, const std::filesystem::path& root,
                                   Language language = Language::English) {
    test::TempFolder folder;
    const auto file = folder.path() / "s.json";
    test::writeText(file, text);
    return CheckScenario(file, root, language);
}

}  // namespace

TEST(ScenarioCheck, TheGoodScenarioChecksCleanAndReadsBackAsWritten) {
    EXPECT_EQ(Check(GoodScenario().dump(), test::DemoTemplate()), std::vector<ScenarioProblem>{});
    const ScenarioRead read = ParseScenario(GoodScenario().dump(), "s.json", Language::English);
    ASSERT_TRUE(read.scenario);
    // The lost write's address "20" reads back as the number 0x20 on page "A", with times 1.
    EXPECT_EQ(read.scenario->camcorder.lostWrites, (std::vector<ScenarioLostWrite>{{{"A", 0x20}, 1}}));
    // Formatting the parsed scenario and parsing it again must give an equal scenario, so the
    // format loses nothing the parser keeps.
    const ScenarioRead again = ParseScenario(FormatScenario(*read.scenario), "s.json", Language::English);
    ASSERT_TRUE(again.scenario);
    EXPECT_EQ(*again.scenario, *read.scenario);
}

TEST(ScenarioCheck, EveryProblemIsToldWithItsPlace) {
    // Places are dotted keys with [index] for array items. An upside-down range is placed at the
    // range as a whole, but a bound outside 00–FF is placed at that bound. Diagnosis "01" holds
    // one byte while the good "4002" holds the two the model keeps. A misspelt key is reported at
    // the unknown key itself.
    const Case cases[] = {
        {"a model the installation lacks", [](Json& s) { s["model"] = "MZT-XX9"; }, "model",
         "The installation has no model \"MZT-XX9\"."},
        {"a destination the model lacks", [](Json& s) { s["destination"] = "CEE"; }, "destination",
         "Model \"MZT-KQ40\" has no destination \"CEE\" for NTSC."},
        {"a page the model lacks", [](Json& s) { s["camcorder"]["bytes"][0]["page"] = "C"; },
         "camcorder.bytes[0].page", "Model \"MZT-KQ40\" has no page C."},
        {"a range above FF", [](Json& s) { s["checks"]["ranges"][0]["high"] = "1FF"; }, "checks.ranges[0].high",
         "The range 70–1FF lies outside 00–FF: this check can never pass."},
        {"a range upside down", [](Json& s) { s["checks"]["ranges"][0]["low"] = "A0"; }, "checks.ranges[0]",
         "The range A0–90 is upside down: this check can never pass."},
        {"a button the adjustment file lacks", [](Json& s) { s["checks"]["buttons"][0]["number"] = 77; },
         "checks.buttons[0].number",
         "The adjustment file of \"MZT-KQ40\" has no button 77: this check can never pass."},
        {"a button the auto-test file lacks", [](Json& s) { s["checks"]["buttons"][1]["number"] = 99; },
         "checks.buttons[1].number",
         "The auto-test file of \"MZT-KQ40\" has no button 99: this check can never pass."},
        {"a switch the table lacks", [](Json& s) { s["checks"]["switches-checked"][0] = "TURBO"; },
         "checks.switches-checked[0]", "The switch-check table of \"MZT-KQ40\" has no switch \"TURBO\"."},
        {"a dead switch that must be checked", [](Json& s) { s["checks"]["switches-checked"][0] = "REC"; },
         "checks.switches-checked[0]", "Switch \"REC\" is dead in this scenario: this check can never pass."},
        {"a switch hidden by a stuck switch at its address",
         [](Json& s) { s["camcorder"]["switches"].push_back({{"name", "EXEC"}, {"fault", "stuck"}}); },
         "checks.switches-checked[0]",
         "Switch \"MENU\" shares its address with the stuck switch \"EXEC\", which hides it: this check can "
         "never pass."},
        {"noise on a byte that measures nothing", [](Json& s) { s["camcorder"]["noise"][0]["address"] = "40"; },
         "camcorder.noise[0].address", "0:40 measures nothing: noise goes on a measured byte only."},
        {"diagnosis bytes of the wrong count", [](Json& s) { s["camcorder"]["diagnosis"]["ejects"] = "01"; },
         "camcorder.diagnosis.ejects", "\"01\" holds 1 byte; the model keeps 2 for this item."},
        {"a missing entry", [](Json& s) { s.erase("model"); }, "model", "This entry is missing."},
        {"a misspelt entry", [](Json& s) { s["checks"]["untouchd"] = Json::array(); }, "checks.untouchd",
         "Unknown entry."},
        {"a byte that is no byte", [](Json& s) { s["camcorder"]["bytes"][0]["value"] = "G1"; },
         "camcorder.bytes[0].value", "\"G1\" is not a hexadecimal byte (00–FF)."},
        {"an unknown fault", [](Json& s) { s["camcorder"]["switches"][0]["fault"] = "sticky"; },
         "camcorder.switches[0].fault", "\"sticky\" is not one of: stuck, dead."},
        {"a system that is none", [](Json& s) { s["system"] = "SECAM"; }, "system",
         "\"SECAM\" is not one of: NTSC, PAL."},
        {"a number where a text belongs", [](Json& s) { s["model"] = 40; }, "model", "Expected a text."},
        {"noise above 255", [](Json& s) { s["camcorder"]["noise"][0]["noise"] = 300; }, "camcorder.noise[0].noise",
         "300 lies outside 0–255."},
        {"a title in no language", [](Json& s) { s["title"] = Json::object(); }, "title",
         "Give the text in \"en\", \"ja\" or both."},
    };
    // Each case starts from a fresh good scenario, so faults never add up, and exactly one problem
    // is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json scenario = GoodScenario();
        c.change(scenario);
        EXPECT_EQ(Check(scenario.dump(), test::DemoTemplate()),
                  (std::vector<ScenarioProblem>{{"s.json", c.place, c.text}}));
    }
}

TEST(ScenarioCheck, DamagedJsonIsToldAtItsLineAndColumnInEitherLanguage) {
    // The third line leaves out the colon between the key and its value.
    const std::string text = "{\n  \"title\": {\"en\": \"Level\"},\n  \"model\" \"MZT-KQ40\"\n}\n";
    const auto english = Check(text, test::DemoTemplate());
    ASSERT_EQ(english.size(), 1u);
    // The place is where the parser stood: after the text that should have been a colon.
    EXPECT_EQ(english[0].place, "line 3, column 20");
    EXPECT_EQ(english[0].text,
              "The scenario file is damaged: syntax error while parsing object separator - unexpected string "
              "literal; expected ':'");
    // The same fault in Japanese is placed with the same line and column numbers and keeps the
    // Japanese prefix on its text.
    const auto japanese = Check(text, test::DemoTemplate(), Language::Japanese);
    ASSERT_EQ(japanese.size(), 1u);
    EXPECT_EQ(japanese[0].place, "3 行 20 桁");
    EXPECT_TRUE(japanese[0].text.starts_with("シナリオファイルが壊れています: ")) << japanese[0].text;
}

TEST(ScenarioCheck, ProblemsAreToldInJapaneseToo) {
    Json scenario = GoodScenario();
    scenario["checks"]["ranges"][0]["high"] = "1FF";
    scenario["model"] = "MZT-XX9";
    // The file's own problems come first: the installation is not looked at before they are mended.
    EXPECT_EQ(Check(scenario.dump(), test::DemoTemplate(), Language::Japanese),
              (std::vector<ScenarioProblem>{
                  {"s.json", "checks.ranges[0].high", "範囲 70–1FF は 00–FF を超えています。この確認は合格できません。"}}));
    // With the range mended, the missing model is the only problem left, since the installation is
    // looked at only now.
    scenario["checks"]["ranges"][0]["high"] = "90";
    EXPECT_EQ(Check(scenario.dump(), test::DemoTemplate(), Language::Japanese),
              (std::vector<ScenarioProblem>{{"s.json", "model", "インストールに機種「MZT-XX9」がありません。"}}));
    // A stuck switch at MENU's address makes the first switch check impossible, and this is told
    // in Japanese with the same place as in English.
    scenario["model"] = "MZT-KQ40";
    scenario["camcorder"]["switches"].push_back({{"name", "EXEC"}, {"fault", "stuck"}});
    EXPECT_EQ(Check(scenario.dump(), test::DemoTemplate(), Language::Japanese),
              (std::vector<ScenarioProblem>{
                  {"s.json", "checks.switches-checked[0]",
                   "スイッチ「MENU」は固着 (stuck) しているスイッチ「EXEC」と同じアドレスにあり、押されても読めません。"
                   "この確認は合格できません。"}}));
}

// A button file that is there but cannot be read is told as such, with the engine's reason, not as
// a missing file.
TEST(ScenarioCheck, AnUnreadableButtonFileIsToldWithItsReason) {
    test::TempFolder folder;
    test::CopyDemoInstallation(folder.path());
    const auto file = folder.path() / "Model" / "AutoAdj" / "MZT-KQ40.adb";
    // Overwriting the adjustment file with plain text makes it unreadable. The problem is placed
    // at the first button entry, not its number, and carries the engine's reason after a
    // language-specific lead.
    test::writeText(file, "not a database at all");
    const std::string reason = "Unrecognized database format '" + file.string() + "': it is not a TovmeW database.";
    EXPECT_EQ(Check(GoodScenario().dump(), folder.path()),
              (std::vector<ScenarioProblem>{
                  {"s.json", "checks.buttons[0]", "The adjustment file of \"MZT-KQ40\" cannot be read: " + reason}}));
    EXPECT_EQ(Check(GoodScenario().dump(), folder.path(), Language::Japanese),
              (std::vector<ScenarioProblem>{
                  {"s.json", "checks.buttons[0]", "機種「MZT-KQ40」の調整ファイルを読めません: " + reason}}));
}

TEST(ScenarioCheck, ABadScenarioNeverStartsATraining) {
    test::TempFolder folder;
    test::FakeClock clock;
    const auto file = folder.path() / "bad.json";
    test::writeText(file, "{\"title\": ");
    const auto work = folder.path() / "work";
    const TrainingStart start = StartTraining(test::DemoTemplate(), file, "Aiko", work, clock, Language::English);
    EXPECT_FALSE(start.started());
    ASSERT_EQ(start.problems.size(), 1u);
    EXPECT_EQ(start.problems[0].place, "line 1, column 11");
    EXPECT_FALSE(std::filesystem::exists(work));
}
