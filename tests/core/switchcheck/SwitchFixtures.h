#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/autotest/ModelDataEnv.h"
#include "core/shell/db/Database.h"
#include "core/switchcheck/SwitchTable.h"
#include "support/FakeMessages.h"
#include "support/SwitchTableFile.h"
#include "support/TempFolder.h"

namespace tovme::test {

// A Keychk folder in a temporary folder and the services the switch-check operations need.
class SwitchFixture : public ::testing::Test {
protected:
    SwitchFixture() { std::filesystem::create_directories(keychk); }

    // A switch-check file of `model` whose table holds `rows` in this stored order.
    std::filesystem::path writeTable(const std::string& model, const std::vector<SwitchRow>& rows) {
        const auto path = keychk / (model + ".kch");
        WriteSwitchTableFile(path, model, rows);
        return path;
    }

    TempFolder temp;
    std::filesystem::path modelRoot = temp.path() / "Model";
    std::filesystem::path keychk = modelRoot / "Keychk";
    FakeMessages messages;
    ModelDataEnv env{messages, Language::English, {}};
};

}  // namespace tovme::test
