/*
 * Tests the diagnosis screen against the demo installation's simulated camcorders. The bench
 * copies the demo installation, attaches a simulated unit and confirms the model. select() then
 * points the workstation at one model, TV system and destination before each DiagnosisScreen is
 * made. The tests read each record, open descriptions in both languages and clear a record, then
 * check that the cleared record survives another installation run.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/demo/DemoDiagnosis.h"
#include "core/demo/DemoInstallation.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "support/DemoCopy.h"
#include "support/TestWorkstation.h"

using namespace tovme;

namespace {

// The fields are built in declaration order, so the unit uses the workstation's fake clock, and
// the constructor copies the installation into the workstation's folder before use.
struct DemoBench {
    test::TestWorkstation t;
    SimulatedUnit unit{t.clock};
    DiagnosisState state;

    DemoBench() {
        test::CopyDemoInstallation(t.folder());
        UseSimulatedUnit(unit, t.ws);
        t.ws.modelConfirmed = true;
    }
    // ApplyModelPaths must come after the model, system, destination and port are set, because it
    // works out the paths from them.
    void select(const std::string& model, const std::string& tvSystem, const std::string& dest) {
        t.ws.current.model = model;
        t.ws.current.tvSystem = tvSystem;
        t.ws.current.dest = dest;
        t.ws.current.port = "378";
        ApplyModelPaths(t.ws.current, t.ws.installation().modelRoot());
    }
};

}  // namespace

// The demo camcorders answer READ with their records, at the places their data files give.
TEST(DemoDiagnosis, EveryDemoCamcorderHoldsItsRecord) {
    DemoBench b;
    struct Case {
        std::string model, tvSystem, dest;
        // Holds one display string per EMG item, in the order the screen shows them.
        std::array<std::string, kEmgItems> values;
        std::string deck;
    };
    const std::vector<Case> cases = {
        {"MZT-KQ40", "PAL", "CEE", {"31", "22", "31", "0287", "138:45", "03/11/24", "01/06/22"}, "A"},
        {"MZT-RX22", "NTSC", "J", {"42", "62", "62", "0115", "56:12", "04/02/18", "02/11/30"}, "B"},
        {"VZ-HC5", "NTSC", "U2", {"21", "00", "21", "0340", "312:00", "05/07/19", "No Data"}, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        b.select(c.model, c.tvSystem, c.dest);
        DiagnosisScreen screen(b.t.ws, b.state);
        // Read must succeed; on failure the last message text is shown.
        ASSERT_TRUE(screen.Read()) << b.t.messages.lastText();
        EXPECT_EQ(screen.values(), c.values);
        EXPECT_EQ(screen.deckType(), c.deck);
    }
    EXPECT_TRUE(b.t.messages.boxes().empty());
}

TEST(DemoDiagnosis, DescriptionsInBothLanguages) {
    DemoBench b;
    struct Case {
        std::string model;
        Language language;
        int k;
        EmgDocument::Kind kind;
        std::string contains;
    };
    const std::vector<Case> cases = {
        {"MZT-KQ40", Language::English, 0, EmgDocument::Kind::Plain, "EMG 31: Tape running error"},
        {"MZT-KQ40", Language::Japanese, 0, EmgDocument::Kind::Html, "&#12486;&#12540;&#12503;"},  // テープ, RTF
        {"MZT-KQ40", Language::Japanese, 1, EmgDocument::Kind::Html, "ドラム回転異常"},  // HTML in CP932
        {"MZT-RX22", Language::English, 0, EmgDocument::Kind::Html, "Reel sensor error"},
        {"MZT-RX22", Language::Japanese, 1, EmgDocument::Kind::Plain, "このコードの説明はありません。"},
        {"VZ-HC5", Language::Japanese, 0, EmgDocument::Kind::Plain, "キャプスタン回転異常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model + " " + c.contains);
        // The first model is used with destination J and the others with U2.
        b.select(c.model, "NTSC", c.model == "MZT-KQ40" ? "J" : "U2");
        b.t.ws.language = c.language;
        DiagnosisScreen screen(b.t.ws, b.state);
        ASSERT_TRUE(screen.Read());
        // Description(k) opens the description of the k-th item. Its kind tells plain text from
        // HTML, and the text must contain the expected fragment.
        const auto window = screen.Description(c.k);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->document.kind, c.kind);
        EXPECT_NE(window->document.text.find(c.contains), std::string::npos) << window->document.text;
    }
    EXPECT_TRUE(b.t.messages.boxes().empty());
}

// A second run keeps a camcorder whose record was cleared.
TEST(DemoDiagnosis, ASecondRunKeepsAClearedRecord) {
    DemoBench b;
    b.select("MZT-KQ40", "NTSC", "J");
    DiagnosisScreen screen(b.t.ws, b.state);
    // The queued Ok answers the confirmation that Clear asks for.
    b.t.messages.answer(MsgAnswer::Ok);
    ASSERT_EQ(screen.Clear(EmgClear::Codes).result, RunResult::Completed);
    EXPECT_EQ(screen.values()[0], "00");
    // A plain installation run over the same folder follows the clear.
    EXPECT_TRUE(MakeDemoInstallation(b.t.folder(), false).ok);
    // Closing the link lets the next Read go to the camcorder again, which still shows the cleared
    // code as 00.
    b.unit.Kiro_Close();
    ASSERT_TRUE(screen.Read());
    EXPECT_EQ(screen.values()[0], "00");
}
