#pragma once

#include <array>
#include <string>

namespace tovme {

class ModelSettingEditor;

// The destination codes the save-as window offers, in box order.
inline constexpr std::array<const char*, 8> kNtscDestinations = {"J",   "U2",  "CA2", "JE9",
                                                                 "E32", "HK1", "CN5", "JE3"};
inline constexpr std::array<const char*, 8> kPalDestinations = {"JE9", "E32", "CEE", "CEH",
                                                                "HK1", "CN5", "AU2", "JE3"};

// The save-as window without its window (Cyo_FrmSetDir2): the systems and destinations the
// editor's settings are written for.
class DestinationChoice {
public:
    explicit DestinationChoice(ModelSettingEditor& editor);

    std::string label4;                    // the model name
    std::string system;                    // "NTSC" (Option1) or "PAL" (Option2): the frame shown
    std::array<bool, 8> ntsc{};            // Check1(0)–(7)
    std::array<bool, 8> pal{};             // Check2(0)–(7)
    std::array<std::string, 8> freeCodes;  // Text1(1)–(8): 1–4 NTSC, 5–8 PAL

    // Load: NTSC selected and pre-filled.
    void Load();
    // Option1 / Option2: that system's frame shown and pre-filled.
    void SelectSystem(const std::string& tvSystem);
    // OK: writes one configuration file per chosen system and destination. True when the window
    // closes (the files were made); false when it stays after a message.
    bool Ok();

private:
    void prefill();

    ModelSettingEditor& editor_;
};

}  // namespace tovme
