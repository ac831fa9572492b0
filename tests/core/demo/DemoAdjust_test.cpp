/*
 * Checks the adjustment buttons that each demo model gets against that model's configuration and
 * simulated camcorder. Every step must be numbered in order, sit on a page the model knows, jump
 * only within its button and carry a comment. Any step that reads or writes memory must hit a byte
 * the camcorder holds. Write-enable bytes may be touched only by the enable and disable steps, and
 * each button must end by clearing them in configuration order. Two further tests pin down the
 * key-input bit steps and which models get the sub-page button.
 */
#include <gtest/gtest.h>

#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoModels.h"
#include "core/link/KiroLibrary.h"
#include "core/shell/HexText.h"

#include <algorithm>
#include <set>

using namespace tovme;

namespace {

// Whether a step reads or writes the camcorder byte at its page and address.
bool touchesMemory(const DemoAdjustStep& step) {
    // A Check counts as a memory access unless its address starts with 'M'. An empty address also
    // counts, so the camcorder lookup still runs for it.
    if (step.action == "Check") return step.addr.empty() || step.addr[0] != 'M';
    // A Calcu touches memory only when its comment contains a 'D'. InputKey and Jump never do, and
    // every other action does.
    if (step.action == "Calcu") return step.comment.find('D') != std::string::npos;
    return step.action != "InputKey" && step.action != "Jump";
}

}  // namespace

// Runs on the simulated camcorder need steps on bytes the model's camcorder has, jumps to steps
// that exist and the write-enable bytes cleared at the end.
TEST(DemoAdjust, ButtonsFitTheirModelsCamcorder) {
    // Each model is checked against its own camcorder and write-enable list, so bytes from one
    // model never satisfy another.
    for (const auto& model : DemoModels()) {
        const ModelConfig& config = model.config;
        SCOPED_TRACE(config.model);
        const SimulatedUnitState camcorder = DemoCamcorder(model);
        std::set<std::string> enableBytes;
        for (const auto& entry : config.writeEnable) enableBytes.insert(entry.page + ":" + entry.address);
        std::set<int> numbers;
        for (const auto& button : DemoAdjustButtons(model)) {
            SCOPED_TRACE(button.title);
            // set::insert reports false for a number it already holds, which catches a duplicate
            // button number within one model.
            EXPECT_TRUE(numbers.insert(button.number).second) << "button number given twice";
            const auto& steps = button.steps;
            const int count = static_cast<int>(steps.size());
            ASSERT_GE(count, 2 * static_cast<int>(config.writeEnable.size()));
            for (int i = 0; i < count; ++i) {
                const DemoAdjustStep& step = steps[static_cast<std::size_t>(i)];
                SCOPED_TRACE(step.no);
                EXPECT_EQ(step.no, i + 1);
                EXPECT_NE(std::find(config.pageIds.begin(), config.pageIds.end(), step.page),
                          config.pageIds.end());
                // A jump target must not be past the last step; the test sets no lower bound.
                EXPECT_LE(step.ok, count);
                EXPECT_LE(step.ng, count);
                EXPECT_FALSE(step.comment.empty());
                if (touchesMemory(step)) {
                    // byteAt gives kiro::kNoByte for a byte the simulated camcorder does not have.
                    EXPECT_NE(camcorder.byteAt(HexToLong(step.page), HexToLong(step.addr)), kiro::kNoByte);
                }
                // Only steps with exactly these comments may address a write-enable byte; any
                // other step that lands on one fails.
                const bool enabling = step.comment == "Write enable" || step.comment == "Write disable";
                if (!enabling) {
                    EXPECT_EQ(enableBytes.count(step.page + ":" + step.addr), 0u);
                }
            }
            // The last steps clear every write-enable byte again.
            for (std::size_t e = 0; e < config.writeEnable.size(); ++e) {
                const auto& step = steps[steps.size() - config.writeEnable.size() + e];
                EXPECT_EQ(step.action, "Write");
                EXPECT_EQ(step.page + ":" + step.addr + "=" + step.data,
                          config.writeEnable[e].page + ":" + config.writeEnable[e].address + "=00");
            }
        }
    }
}

TEST(DemoAdjust, TheKeyInputButtonWorksOnTheModelsProhibitionBit) {
    // The mask 40 used below selects bit 6 of that byte.
    const auto buttons = DemoAdjustButtons(DemoModels()[1]);  // bit 6 of 1:2E
    const auto key = std::find_if(buttons.begin(), buttons.end(), [](const DemoAdjustButton& b) {
        return b.title == "Key input prohibit on/off";
    });
    ASSERT_NE(key, buttons.end());
    // Joining action, place, mask and data into one string lets a single comparison check both the
    // values and their order: set, check, clear, check.
    std::vector<std::string> bitSteps;
    for (const auto& step : key->steps)
        if (step.action == "WriteBit" || step.action == "CheckBit")
            bitSteps.push_back(step.action + " " + step.page + ":" + step.addr + " " + step.mask + "=" +
                               step.data);
    EXPECT_EQ(bitSteps, (std::vector<std::string>{"WriteBit 1:2E 40=01", "CheckBit 1:2E 40=01",
                                                  "WriteBit 1:2E 40=00", "CheckBit 1:2E 40=00"}));
}

// The sub-page button appears exactly when the configuration has a sub page.
TEST(DemoAdjust, OnlyModelsWithSubPagesGetTheSubPageButton) {
    for (const auto& model : DemoModels()) {
        SCOPED_TRACE(model.config.model);
        const auto buttons = DemoAdjustButtons(model);
        const bool has = std::any_of(buttons.begin(), buttons.end(), [](const DemoAdjustButton& b) {
            return b.title == "EVR sub page check";
        });
        EXPECT_EQ(has, model.config.subPage.has_value());
    }
}
