/*
 * Checks ModelSelectionCaptionsFor: each language gets its own translated labels, while the
 * radio-button names, the tip and the version-check text are the same in both languages.
 */
#include <gtest/gtest.h>

#include "core/model/ModelSelectionCaptions.h"

using namespace tovme;

TEST(ModelSelectionCaptions, EachLanguageHasItsTextsAndTheFixedOnes) {
    const auto english = ModelSelectionCaptionsFor(Language::English);
    EXPECT_EQ(english.form, "Model selection");
    EXPECT_EQ(english.modelLabel, "Model name");
    EXPECT_EQ(english.destLabel, "Destination");
    EXPECT_EQ(english.portLabel, "Port address");
    EXPECT_EQ(english.tvSystemFrame, "NTSC/PAL");
    EXPECT_EQ(english.languageFrame, "Language");
    EXPECT_EQ(english.toMenu, "To menu");

    const auto japanese = ModelSelectionCaptionsFor(Language::Japanese);
    EXPECT_EQ(japanese.form, "選択");
    EXPECT_EQ(japanese.modelLabel, "機種名");
    EXPECT_EQ(japanese.destLabel, "仕向");
    EXPECT_EQ(japanese.portLabel, "ﾎﾟｰﾄｱﾄﾞﾚｽ");
    EXPECT_EQ(japanese.tvSystemFrame, "方式");
    EXPECT_EQ(japanese.toMenu, "ﾒｲﾝ画面へ");

    // These are compared exactly, including the tip's trailing space and the leading spaces of the
    // version check.
    for (const auto& captions : {english, japanese}) {
        EXPECT_EQ(captions.ntsc, "NTSC");
        EXPECT_EQ(captions.pal, "PAL");
        EXPECT_EQ(captions.japanese, "Japanese");
        EXPECT_EQ(captions.english, "English");
        EXPECT_EQ(captions.toMenuTip, "Return to the menu. ");
        EXPECT_EQ(captions.versionCheck, "    InterFace Version Check");
    }
}
