#include <gtest/gtest.h>

#include "core/adjust/MdlAutoAdjust.h"
#include "core/adjust/StepEditor.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/diagnosis/EmgEditor.h"
#include "core/editors/ModelSettingEditor.h"
#include "core/modeldata/ModelDataChecker.h"
#include "core/modeldata/ModelDataTexts.h"
#include "support/DemoCopy.h"
#include "support/TestWorkstation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

struct Bench {
    test::TestWorkstation t;
    Bench() { test::CopyDemoInstallation(t.folder()); }
    fs::path model() const { return t.ws.installation().modelRoot(); }
};

// An editor holding content with one fault the checker finds, and its save.
struct EditorCase {
    const char* editor;
    std::string file;   // relative to Model/
    std::string place;  // of the finding shown
    // Opens the editor on the file, makes the fault, and queues the answers the save asks before
    // the checker's question; returns the save.
    std::function<std::function<bool()>(Bench&)> prepare;
};

const std::vector<EditorCase>& editorCases() {
    static const std::vector<EditorCase> cases = {
        {"EMG/Service data editor", "SelfTest/MZT-KQ40.emg", "item 1",
         [](Bench& b) -> std::function<bool()> {
             auto state = std::make_shared<DiagnosisState>();
             auto editor = std::make_shared<EmgEditor>(b.t.ws, *state);
             EXPECT_TRUE(editor->Load(b.model() / "SelfTest/MZT-KQ40.emg"));
             editor->data.items[0].page = "7";
             b.t.messages.answer(MsgAnswer::Yes);  // "Do you overwrite? "
             return [state, editor] { return editor->Save(); };
         }},
        {"step editor", "AutoAdj/MZT-KQ40.adb", "button 1 step 1",
         [](Bench& b) -> std::function<bool()> {
             auto adjust = std::make_shared<MdlAutoAdjust>(b.t.ws);
             EXPECT_TRUE(adjust->OpenAtButton(b.model() / "AutoAdj/MZT-KQ40.adb", 1));
             auto editor = std::make_shared<StepEditor>(b.t.ws, *adjust);
             EXPECT_TRUE(editor->Open());
             editor->ChooseAction("Write");
             editor->TypeField(StepField::Page, "7");
             editor->LeaveField(StepField::Page);
             b.t.messages.answer(MsgAnswer::Yes);  // "Save Data Before Exiting?"
             return [adjust, editor] { return editor->Close(); };
         }},
    };
    return cases;
}

// Each editor's save runs the checker's rules on its own file first: No keeps the file as it was,
// Yes writes it with the fault.
TEST(EditorSaveChecks, FindingsAreShownBeforeWritingAndTheTechnicianDecides) {
    for (const EditorCase& c : editorCases()) {
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.editor) +
                         (answer == MsgAnswer::Yes ? ", saved anyway" : ", not saved"));
            Bench bench;
            const auto save = c.prepare(bench);
            bench.t.messages.answer(answer);
            EXPECT_EQ(save(), answer == MsgAnswer::Yes);
            const auto& boxes = bench.t.messages.boxes();
            const auto question = std::find_if(boxes.begin(), boxes.end(), [](const MessageRequest& box) {
                return box.title == ModelDataWindowTitle(Language::English);
            });
            ASSERT_NE(question, boxes.end());
            EXPECT_NE(question->text.find("\n" + c.place + ": "), std::string::npos) << question->text;
            EXPECT_EQ(question->buttons, MsgButtons::YesNo);
            // What the file holds: the fault only when the technician saved it all the same.
            const auto after = CheckModelData(bench.model(), bench.t.ws.database.password).findings;
            EXPECT_EQ(after.size(), answer == MsgAnswer::Yes ? 1u : 0u);
        }
    }
}

// Content without faults is saved without the question.
TEST(EditorSaveChecks, CleanContentIsSavedWithoutAQuestion) {
    Bench bench;
    DiagnosisState state;
    EmgEditor editor(bench.t.ws, state);
    ASSERT_TRUE(editor.Load(bench.model() / "SelfTest/MZT-KQ40.emg"));
    bench.t.messages.answer(MsgAnswer::Yes);  // "Do you overwrite? "
    EXPECT_TRUE(editor.Save());
    for (const MessageRequest& box : bench.t.messages.boxes())
        EXPECT_NE(box.title, ModelDataWindowTitle(Language::English)) << box.text;
}

// The model setting editor could write a write permission on a page it does not list, which the
// checker finds: it refuses to save it instead.
TEST(EditorSaveChecks, TheModelSettingEditorRefusesAWritePermissionOffItsPages) {
    Bench bench;
    ModelSettingEditor editor(bench.t.ws);
    editor.OpenFile(bench.model() / "MZT-KQ40/PAL/CEE/MZT-KQ40-CEE.cfg");
    ASSERT_FALSE(editor.entries.empty());
    editor.entries.push_back("C:00:5A");
    EXPECT_EQ(editor.ValidateSettings(), 0);
    EXPECT_EQ(bench.t.messages.lastText(), WriteEnableOffPageText(Language::English, "C:00:5A"));
    editor.entries.pop_back();
    bench.t.messages.clear();
    EXPECT_EQ(editor.ValidateSettings(), 1);
    EXPECT_TRUE(bench.t.messages.boxes().empty());
}

}  // namespace
