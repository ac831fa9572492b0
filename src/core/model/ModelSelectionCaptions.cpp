/*
 * Fills the model selection screen's captions for one language from the string table, one fixed
 * text id per control. The tooltip and the version-check button text are fixed strings for every
 * language.
 */
#include "core/model/ModelSelectionCaptions.h"

#include "core/shell/StringTable.h"

namespace tovme {

ModelSelectionCaptions ModelSelectionCaptionsFor(Language language) {
    const auto text = [language](int id) { return LocalText(language, id); };
    ModelSelectionCaptions captions;
    captions.form = text(1067);
    captions.modelLabel = text(1068);
    captions.destLabel = text(1069);
    captions.portLabel = text(1070);
    captions.tvSystemFrame = text(1071);
    captions.ntsc = text(1072);
    captions.pal = text(1073);
    captions.languageFrame = text(1074);
    captions.japanese = text(1075);
    captions.english = text(1076);
    captions.toMenu = text(1077);
    // The same in both languages.
    captions.toMenuTip = "Return to the menu. ";
    captions.versionCheck = "    InterFace Version Check";
    return captions;
}

}  // namespace tovme
