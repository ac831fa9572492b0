/*
 * Tests the description window for a read code and the loading of description files. After a Read,
 * Description(k) looks up the k-th code's file in the EMG folder under SelfTest by language. It
 * falls back to a general file and reports a missing file with a message, and no window exists for
 * code 00. LoadEmgDocument turns plain text, HTML and RTF files into an EmgDocument of kind Plain
 * or Html, and the tests check the converted text.
 */
#include <gtest/gtest.h>

#include <string>

#include "DiagnosisBench.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/diagnosis/EmgDescription.h"
#include "core/diagnosis/EmgPaths.h"

using namespace tovme;

namespace {

// "テープ走行系の異常です。" as a Japanese Windows word processor writes it.
const std::string kJapaneseRtf =
    "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
    "\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n\\viewkind4\\uc1\\pard\\lang1041\\b\\f0\\fs20 "
    "\\'83\\'65\\'81\\'5b\\'83\\'76\\'91\\'96\\'8d\\'73\\'8c\\'6e\\'82\\'cc\\'88\\'d9\\'8f\\'ed\\'82\\'c5"
    "\\'82\\'b7\\'81\\'42\\b0\\par\r\nCheck the \\i tape path\\i0 .\\par\r\n}";

// The bench sets the codes to 31, 42 and, left blank, 00, so Description(0), (1) and (2) cover a
// found file, the fallback and no window.
struct DescriptionBench : test::DiagnosisBench {
    DescriptionBench() {
        writeEmg(test::StandardItems());
        setBytes(1, 0x10, {0x31});
        setBytes(1, 0x14, {0x42});
    }
    std::filesystem::path emg() const { return selfTest() / "EMG"; }
};

}  // namespace

// Each language takes its own file of the pair written for code 31: English returns the plain text
// unchanged, Japanese the HTML file as kind Html.
TEST(EmgDescription, TheCodesOwnFileInTheLanguage) {
    for (const Language language : {Language::English, Language::Japanese}) {
        DescriptionBench b;
        b.t.ws.language = language;
        test::writeText(b.emg() / "MAe-31.emg", "Drum lock\r\n");
        test::writeText(b.emg() / "MAj-31.emg", "<html><body><b>ドラムロック</b></body></html>");
        DiagnosisScreen screen(b.t.ws, b.state);
        ASSERT_TRUE(screen.Read());
        const auto window = screen.Description(0);
        ASSERT_TRUE(window);
        // The heading puts two spaces before the quoted code.
        EXPECT_EQ(window->heading, "Code  '31'");
        if (language == Language::English)
            EXPECT_EQ(window->document, (EmgDocument{EmgDocument::Kind::Plain, "Drum lock\r\n"}));
        else
            EXPECT_EQ(window->document.kind, EmgDocument::Kind::Html);
        EXPECT_TRUE(b.t.messages.boxes().empty());
    }
}

TEST(EmgDescription, FallbackAndNotFound) {
    DescriptionBench b;
    test::writeText(b.emg() / "MDe-NN.emg", "See the service manual.");
    DiagnosisScreen screen(b.t.ws, b.state);
    ASSERT_TRUE(screen.Read());
    auto window = screen.Description(1);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->heading, "Code  '42'");
    EXPECT_EQ(window->document.text, "See the service manual.");

    b.t.ws.language = Language::Japanese;
    window = screen.Description(1);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->document.text, "");
    EXPECT_EQ(b.t.messages.texts(),
              std::vector<std::string>{"Not Find  ' " + (b.emg() / "MDj-NN.emg").string() + "' ."});
    // The third code reads 00, for which Description returns no window.
    EXPECT_FALSE(screen.Description(2));  // code 00: no window
}

TEST(EmgDescription, DescriptionFilesMatchWithoutCase) {
    DescriptionBench b;
    test::writeText(b.emg() / "mae-31.EMG", "lower-case name");
    DiagnosisScreen screen(b.t.ws, b.state);
    ASSERT_TRUE(screen.Read());
    EXPECT_EQ(screen.Description(0)->document.text, "lower-case name");
    // The lower-case file name with an upper-case extension is still found. EmgDescriptionFile
    // called with "/" as its second argument returns an empty path.
    EXPECT_TRUE(EmgDescriptionFile(b.t.folder() / "Model", "/", "31", Language::English).empty());
}

// Each format is written to the same temp file and loaded. Plain and HTML are converted to UTF-8,
// and RTF becomes Html, with its Japanese text as numeric character references.
TEST(EmgDescription, FormatsOfTheFiles) {
    test::TempFolder temp;
    struct Case {
        std::string name, bytes;
        EmgDocument::Kind kind;
        std::string contains;
    };
    const std::vector<Case> cases = {
        {"plain UTF-8", "ドラム\r\n", EmgDocument::Kind::Plain, "ドラム"},
        {"plain CP932", "\x83\x68\x83\x89\x83\x80", EmgDocument::Kind::Plain, "ドラム"},
        {"HTML in CP932", "<HTML><body>\x83\x68</body></HTML>", EmgDocument::Kind::Html, "<body>ド</body>"},
        {"RTF with Japanese", kJapaneseRtf, EmgDocument::Kind::Html,
         "&#12486;&#12540;&#12503;&#36208;&#34892;&#31995;&#12398;&#30064;&#24120;&#12391;&#12377;&#12290;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeText(temp.path() / "d.emg", c.bytes);
        const auto document = LoadEmgDocument(temp.path() / "d.emg");
        ASSERT_TRUE(document);
        EXPECT_EQ(document->kind, c.kind);
        EXPECT_NE(document->text.find(c.contains), std::string::npos) << document->text;
    }
    test::writeText(temp.path() / "d.emg", kJapaneseRtf);
    const auto rtf = LoadEmgDocument(temp.path() / "d.emg");
    ASSERT_TRUE(rtf);
    EXPECT_NE(rtf->text.find("<b>"), std::string::npos);
    EXPECT_NE(rtf->text.find("<i>tape path</i>"), std::string::npos);
    // The RTF's \fs20 is 20 half-points, so the text comes out as 10pt.
    EXPECT_NE(rtf->text.find("font-size:10pt"), std::string::npos);  // the 10-point text
    // A missing file gives an empty result rather than an empty document.
    EXPECT_FALSE(LoadEmgDocument(temp.path() / "missing.emg"));
    // A byte-order mark and leading spaces before "{\rtf" still count as RTF.
    EXPECT_EQ(DetectEmgDocumentFormat("\xEF\xBB\xBF  {\\rtf1 x}"), EmgDocumentFormat::Rtf);
}
