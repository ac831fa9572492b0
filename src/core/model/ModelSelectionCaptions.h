#pragma once

#include "core/shell/Workstation.h"

#include <string>

namespace tovme {

// The captions of the model selection screen in one language.
struct ModelSelectionCaptions {
    std::string form;
    std::string modelLabel;     // Label1
    std::string destLabel;      // Label2
    std::string portLabel;      // Label3
    std::string tvSystemFrame;  // Frame1
    std::string ntsc;           // Option1(0)
    std::string pal;            // Option1(1)
    std::string languageFrame;  // Frame2
    std::string japanese;       // Option2(0)
    std::string english;        // Option2(1)
    std::string toMenu;         // Command1
    std::string toMenuTip;      // Command1 tool tip
    std::string versionCheck;   // Command2
};

ModelSelectionCaptions ModelSelectionCaptionsFor(Language language);

}  // namespace tovme
