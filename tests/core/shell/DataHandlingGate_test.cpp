/*
 * Checks that OpenDataHandling lets the data-handling screen open only when the current model's
 * configuration file can be read and its first line starts with a version marker. In every other
 * case it shows exactly one explaining message and returns false. Each case builds a fresh
 * Fixture, then writes or withholds the file at ws.current.cfgPath. It calls the gate and inspects
 * the boxes recorded by the workstation's message sink.
 */
#include "core/shell/DataHandlingGate.h"
#include "support/TestWorkstation.h"

#include <gtest/gtest.h>
#include <fstream>

using namespace tovme;

namespace {

const char kCommunicationError[] =
    "Communication error.There is no power supply of the camera or the communication cable is not "
    "connected. The communication address is not correct.";
const char kIncompatible[] =
    "The Configuration file for this model is incompatible with this version of TovmeW.\r\n"
    "You must update the file before you can use it.";

// Fills in a complete current model so that only the configuration file varies between cases; the
// path lies in the workstation folder, so writeCfg writes exactly the file the gate reads.
struct Fixture : test::TestWorkstation {
    Fixture() {
        ws.current.model = "MZT-KQ40";
        ws.current.dest = "J";
        ws.current.tvSystem = "NTSC";
        ws.current.port = "378";
        ws.current.cfgPath = folder() / "MZT-KQ40-J.cfg";
    }
    void writeCfg(const std::string& text) { std::ofstream(ws.current.cfgPath, std::ios::binary) << text; }
};

}  // namespace

TEST(DataHandlingGate, ACurrentConfigurationFileOpensTheScreen) {
    // These texts show the marker is matched without regard to case, after leading blanks, with
    // anything after it, and even with no second line or no value at all.
    for (const char* text : {"Version=3.0\r\nNo1,MZT-KQ40\r\n", "  VERSION=3.0,extra\r\n", "version"}) {
        Fixture f;
        f.writeCfg(text);
        EXPECT_TRUE(OpenDataHandling(f.ws)) << text;
        EXPECT_TRUE(f.messages.boxes().empty()) << text;
    }
}

TEST(DataHandlingGate, AnOldOrForeignFileIsRefusedAsIncompatible) {
    // Each text lacks the marker at the start of its first line: a shortened marker, an empty
    // first line, or the marker placed after other text on the line.
    for (const char* text :
         {"No1,MZT-KQ40\r\nNo2,0.1.5\r\n", "Versio\r\n", "\r\nVersion=3.0\r\n", "x,Version=3.0"}) {
        Fixture f;
        f.writeCfg(text);
        EXPECT_FALSE(OpenDataHandling(f.ws)) << text;
        ASSERT_EQ(f.messages.boxes().size(), 1u) << text;
        const auto& box = f.messages.boxes().front();
        EXPECT_EQ(box.text, kIncompatible);
        EXPECT_EQ(box.title, "File Compatibility Error");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
    }
}

TEST(DataHandlingGate, AMissingFileIsNamedInTheCurrentLanguage) {
    struct Case {
        Language language;
        const char* text;
    };
    // The missing-file text names only the file name, not the folder it was looked for in.
    for (const Case c : {Case{Language::English, "MZT-KQ40-J.cfg does not exist."},
                         Case{Language::Japanese, "MZT-KQ40-J.cfg のﾌｧｲﾙが存在しません。"}}) {
        Fixture f;
        f.ws.language = c.language;
        EXPECT_FALSE(OpenDataHandling(f.ws));
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{c.text});
    }
}

TEST(DataHandlingGate, AnUnreadableFileGivesTheCommunicationError) {
    Fixture empty;
    empty.writeCfg("");
    Fixture folder;
    // A folder at the configuration path exists but cannot be read as a file, so it gets the same
    // answer as the empty file.
    std::filesystem::create_directory(folder.ws.current.cfgPath);
    for (Fixture* f : {&empty, &folder}) {
        f->ws.language = Language::Japanese;  // the text is English in every language
        EXPECT_FALSE(OpenDataHandling(f->ws));
        EXPECT_EQ(f->messages.texts(), std::vector<std::string>{kCommunicationError});
    }
}

TEST(DataHandlingGate, NoConfigurationPathAsksForTheModel) {
    Fixture f;
    // With no configuration path the gate asks for a model, naming the model held in ws.current.
    f.ws.current.cfgPath.clear();
    EXPECT_FALSE(OpenDataHandling(f.ws));
    EXPECT_EQ(f.messages.lastText(),
              "The MZT-KQ40 model data is not found.  Please set the model with modelSelection.");
}
