#include "core/demo/DemoModels.h"

namespace tovme {

namespace {

ModelConfig makeConfig(std::string model, std::vector<std::string> pageIds,
                       std::vector<WriteEnableEntry> writeEnable, std::optional<SubPageRecord> subPage,
                       KeyInputProhibition keyInput) {
    ModelConfig config;
    config.model = std::move(model);
    config.pageIds = std::move(pageIds);
    for (const auto& id : config.pageIds) {
        // The writer names RAM pages by their digit and EVR pages by two characters.
        const std::string lineId = id.size() == 1 && id[0] >= 'A' ? "0" + id : id;
        config.rangeLines.push_back({lineId, {{"00", "FF"}}});
    }
    config.writeEnable = std::move(writeEnable);
    config.subPage = subPage;
    config.keyInput = std::move(keyInput);
    return config;
}

std::vector<DemoModel> makeModels() {
    std::vector<DemoModel> models;
    // Sub pages behind register 0:10 (01 selects them, 00 returns to the main pages).
    models.push_back({makeConfig("MZT-KQ40", {"0", "1", "5", "A", "B", "1A"},
                                 {{"0", "01", "80"}, {"A", "00", "5A"}}, SubPageRecord{0, 0x10, 0x01, 0x00},
                                 {"0", "1F", "3"}),
                      {{"NTSC", {"J", "U2", "CA2"}}, {"PAL", {"CEE", "E32", "AU2"}}}});
    models.push_back({makeConfig("MZT-RX22", {"0", "1", "2", "3", "A", "C", "D"},
                                 {{"0", "02", "A5"}, {"0", "03", "5A"}}, std::nullopt, {"1", "2E", "6"}),
                      {{"NTSC", {"J", "U2", "HK1"}}, {"PAL", {"CEE", "CEH", "JE9"}}}});
    models.push_back({makeConfig("VZ-HC5", {"0", "A", "B", "C", "D", "E", "F"}, {{"0", "0C", "01"}},
                                 std::nullopt, {"0", "40", "0"}),
                      {{"NTSC", {"J", "U2"}}}});
    return models;
}

}  // namespace

const std::vector<DemoModel>& DemoModels() {
    static const std::vector<DemoModel> models = makeModels();
    return models;
}

}  // namespace tovme
