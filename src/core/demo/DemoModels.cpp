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
    models.push_back(
        {makeConfig("MZT-KQ40", {"0", "1", "5", "A", "B", "1A"}, {{"0", "01", "80"}, {"A", "00", "5A"}},
                    SubPageRecord{0, 0x10, 0x01, 0x00}, {"0", "1F", "3"}),
         {{"NTSC", {"J", "U2", "CA2"}}, {"PAL", {"CEE", "E32", "AU2"}}},
         "MZT-KQ40  NTSC/PAL\r\nRAM Page 0, 1, 5 / EVR Page A, B / EVR ｻﾌﾞPage 1A\r\n"
         "書込み許可: 0:01=80, A:00=5A\r\nｷｰ入力禁止: Page 0 Address 1F Bit 3\r\n",
         "MZT-KQ40  NTSC/PAL\r\nRAM pages 0, 1, 5; EVR pages A, B and sub page 1A.\r\n"
         "Write enable: 0:01=80, A:00=5A\r\nKey input prohibition: page 0, address 1F, bit 3\r\n",
         // Half a step of level per AGC step: correct by one and a half times the error.
         {0.5, 64, 2, "D=D+(&H80-M1)*3/2"}});
    models.push_back(
        {makeConfig("MZT-RX22", {"0", "1", "2", "3", "A", "C", "D"}, {{"0", "02", "A5"}, {"0", "03", "5A"}},
                    std::nullopt, {"1", "2E", "6"}),
         {{"NTSC", {"J", "U2", "HK1"}}, {"PAL", {"CEE", "CEH", "JE9"}}},
         "MZT-RX22  NTSC/PAL\r\nRAM Page 0-3 / EVR Page A, C, D\r\n"
         "書込み許可: 0:02=A5, 0:03=5A\r\nｷｰ入力禁止: Page 1 Address 2E Bit 6\r\n",
         "MZT-RX22  NTSC/PAL\r\nRAM pages 0-3; EVR pages A, C, D.\r\n"
         "Write enable: 0:02=A5, 0:03=5A\r\nKey input prohibition: page 1, address 2E, bit 6\r\n",
         // An inverting AGC: a higher byte gives a lower level.
         {-0.75, 224, 1, "D=D-(&H80-M1)"}});
    models.push_back({makeConfig("VZ-HC5", {"0", "A", "B", "C", "D", "E", "F"}, {{"0", "0C", "01"}},
                                 std::nullopt, {"0", "40", "0"}),
                      {{"NTSC", {"J", "U2"}}},
                      "VZ-HC5  NTSC\r\nRAM Page 0 / EVR Page A-F\r\n"
                      "書込み許可: 0:0C=01\r\nｷｰ入力禁止: Page 0 Address 40 Bit 0\r\n",
                      "VZ-HC5  NTSC only\r\nRAM page 0; EVR pages A-F.\r\n"
                      "Write enable: 0:0C=01\r\nKey input prohibition: page 0, address 40, bit 0\r\n",
                      // The level never reaches FF, which a calculation could not take into M1.
                      {0.75, 40, 2, "D=D+(&H80-M1)"}});
    return models;
}

}  // namespace

const std::vector<DemoModel>& DemoModels() {
    static const std::vector<DemoModel> models = makeModels();
    return models;
}

}  // namespace tovme
