/*
 * Checks ReadIniValue, WriteIniValue and DeleteIniSection against settings files on disk. Reads
 * match sections and keys without regard to case and trim blanks. They remove matching quotes, cap
 * values at 254 characters and return empty text for anything missing. Writes change only the line
 * of their key, add new keys at the end of their section and new sections at the end of the file.
 * They keep the file's line endings and byte order mark, and refuse names or values that could add
 * lines or sections. A refused write returns 0 and leaves the file byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/shell/IniFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::readText;
using test::writeText;
namespace fs = std::filesystem;

namespace {

// A settings file as it comes from the field: comments, odd spacing, quotes, a key line without
// '=', an empty section and a section name with a slash.
std::string settingsText(const std::string& nl) {
    // Joining with the given ending lets the same cases run over CR LF and LF files; the header "
    // [PortAddress] " has blanks on both sides, and the key Note has no '='.
    return "; TovmeW settings" + nl + "[ModelName]" + nl + "Model=MZT-KQ40" + nl + "[NT/PAL]" + nl +
           "  NP = PAL  " + nl + "[Destination]" + nl + "Dest=\"J\"" + nl + " [PortAddress] " + nl +
           "Port=3BC" + nl + "Note" + nl + "[Empty]" + nl + "[printer]" + nl + "paper=" + nl;
}

}  // namespace

TEST(IniFile, ReadsLikeWindowsWithEitherLineEnding) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"ModelName", "Model", "MZT-KQ40"},
        {"MODELNAME", "model", "MZT-KQ40"},  // sections and keys without regard to case
        {"NT/PAL", "NP", "PAL"},             // blanks around the key and the value do not count
        {"nt/pal", "np", "PAL"},
        {"Destination", "Dest", "J"},  // matching quotes are removed
        {"PortAddress", "Port", "3BC"},
        {"PortAddress", "Note", ""},  // a key without '='
        {"Printer", "paper", ""},
        {"ModelName", "Port", ""},  // a key of another section
        {"Empty", "Model", ""},
        {"Missing", "Model", ""},
        {"ModelName", "Missing", ""},
        {"", "Model", ""},
        {"ModelName", "", ""},
    };
    // Each line ending gets its own temporary folder, so the second file never meets the first.
    for (const std::string nl : {"\r\n", "\n"}) {
        test::TempFolder temp;
        const fs::path ini = temp.path() / "TovmeW.ini";
        writeText(ini, settingsText(nl));
        for (const Case& c : cases)
            EXPECT_EQ(ReadIniValue(c.section, c.key, ini), c.expected)
                << "[" << c.section << "] " << c.key << (nl == "\n" ? " (LF)" : " (CR LF)");
    }
}

TEST(IniFile, MissingFileOrFolderReadsEmpty) {
    test::TempFolder temp;
    EXPECT_EQ(ReadIniValue("ModelName", "Model", temp.path() / "TovmeW.ini"), "");
    EXPECT_EQ(ReadIniValue("ModelName", "Model", temp.path() / "no" / "TovmeW.ini"), "");
}

TEST(IniFile, ValuesAreReadAtMost254CharactersLong) {
    struct Case {
        std::string value;
        std::string expected;
    };
    std::string japanese300, japanese254;
    // The limit counts characters: 300 copies of a multi-byte character read back as 254 whole
    // ones, not cut at a byte count.
    for (int i = 0; i < 300; ++i) japanese300 += "あ";
    for (int i = 0; i < 254; ++i) japanese254 += "あ";
    const Case cases[] = {
        {std::string(254, 'x'), std::string(254, 'x')},
        {std::string(255, 'x'), std::string(254, 'x')},
        {std::string(300, 'x'), std::string(254, 'x')},
        {japanese300, japanese254},  // whole characters, never a broken one
    };
    test::TempFolder temp;
    const fs::path ini = temp.path() / "TovmeW.ini";
    // The same file is rewritten for each case, so a value from an earlier case cannot remain.
    for (const Case& c : cases) {
        writeText(ini, "[ModelName]\r\nModel=" + c.value + "\r\n");
        EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), c.expected) << c.value.size() << " bytes";
    }
}

TEST(IniFile, WriteChangesOnlyTheLineOfItsKey) {
    test::TempFolder temp;
    const fs::path ini = temp.path() / "TovmeW.ini";
    const std::string before =
        "; written by hand\r\n[ModelName]\r\nModel=OLD\r\nunknown line\r\n\r\n"
        "[Printer]\r\npaper=A4\r\n; end\r\n";

    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        // An existing key, found without regard to case, keeps its spelling.
        {"modelname", "MODEL", "MZT-KQ40",
         "; written by hand\r\n[ModelName]\r\nModel=MZT-KQ40\r\nunknown line\r\n\r\n"
         "[Printer]\r\npaper=A4\r\n; end\r\n"},
        // A new key goes after the last line of its section, before the blank line.
        {"ModelName", "Extra", "1",
         "; written by hand\r\n[ModelName]\r\nModel=OLD\r\nunknown line\r\nExtra=1\r\n\r\n"
         "[Printer]\r\npaper=A4\r\n; end\r\n"},
        // A new section goes at the end.
        {"NT/PAL", "NP", "NTSC",
         "; written by hand\r\n[ModelName]\r\nModel=OLD\r\nunknown line\r\n\r\n"
         "[Printer]\r\npaper=A4\r\n; end\r\n[NT/PAL]\r\nNP=NTSC\r\n"},
        {"Printer", "paper", "",
         "; written by hand\r\n[ModelName]\r\nModel=OLD\r\nunknown line\r\n\r\n"
         "[Printer]\r\npaper=\r\n; end\r\n"},
    };
    // Every case starts from the same text, so each expected string differs from it only in the
    // lines the write touched. Reading back confirms that ReadIniValue sees the written value, and
    // the last case shows an empty value leaves "paper=".
    for (const Case& c : cases) {
        writeText(ini, before);
        EXPECT_NE(WriteIniValue(c.section, c.key, ini, c.value), 0) << c.key;
        EXPECT_EQ(readText(ini), c.expected) << c.key;
        EXPECT_EQ(ReadIniValue(c.section, c.key, ini), c.value) << c.key;
    }
}

TEST(IniFile, WriteKeepsTheLineEndingsOfTheFile) {
    struct Case {
        const char* name;
        std::string before;  // "<none>": no file yet
        std::string after;
    };
    // Where there is no line break to copy, CR LF is used: a new file, an empty file, or a single
    // line with no break. A file that breaks with LF gets LF, including the break added after an
    // unterminated last line. A byte order mark stays in front, and the section behind it is still
    // found.
    const Case cases[] = {
        {"new file", "<none>", "[NT/PAL]\r\nNP=PAL\r\n"},
        {"empty file", "", "[NT/PAL]\r\nNP=PAL\r\n"},
        {"CR LF", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[NT/PAL]\r\nNP=PAL\r\n"},
        {"LF", "[A]\nx=1\n", "[A]\nx=1\n[NT/PAL]\nNP=PAL\n"},
        {"no final line break", "[A]\nx=1", "[A]\nx=1\n[NT/PAL]\nNP=PAL\n"},
        {"one line without break", "[A]", "[A]\r\n[NT/PAL]\r\nNP=PAL\r\n"},
        {"mixed lines keep theirs", "[A]\r\nx=1\ny=2\r\n", "[A]\r\nx=1\ny=2\r\n[NT/PAL]\r\nNP=PAL\r\n"},
        {"byte order mark", "\xEF\xBB\xBF[NT/PAL]\r\nNP=NTSC\r\n", "\xEF\xBB\xBF[NT/PAL]\r\nNP=PAL\r\n"},
    };
    for (const Case& c : cases) {
        test::TempFolder temp;
        const fs::path ini = temp.path() / "TovmeW.ini";
        if (c.before != "<none>") writeText(ini, c.before);
        EXPECT_NE(WriteIniValue("NT/PAL", "NP", ini, "PAL"), 0) << c.name;
        EXPECT_EQ(readText(ini), c.after) << c.name;
    }
}

TEST(IniFile, RefusesWritesThatWouldBreakTheFile) {
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    // Every case names a line break or NUL in a value, a ']' or line break in a section, a key
    // with '=' or starting with '[' or ';', or an empty section or key.
    const Case cases[] = {
        {"ModelName", "Model", "X\r\n[PortAddress]\r\nPort=278"},  // would plant another section
        {"ModelName", "Model", "X\nY"},
        {"ModelName", "Model", std::string("X\0Y", 3)},
        {"Model]Name", "Model", "X"},
        {"Model\nName", "Model", "X"},
        {"", "Model", "X"},
        {"ModelName", "", "X"},
        {"ModelName", "Mo=del", "X"},
        {"ModelName", "[Model", "X"},
        {"ModelName", ";Model", "X"},
    };
    test::TempFolder temp;
    const fs::path ini = temp.path() / "TovmeW.ini";
    const std::string before = "[ModelName]\r\nModel=OLD\r\n[PortAddress]\r\nPort=378\r\n";
    writeText(ini, before);
    for (const Case& c : cases) {
        EXPECT_EQ(WriteIniValue(c.section, c.key, ini, c.value), 0) << c.section << " " << c.key;
        EXPECT_EQ(readText(ini), before) << c.section << " " << c.key;
    }
}

TEST(IniFile, AFileThatCannotBeReadIsNeverOverwritten) {
    test::TempFolder temp;
    const fs::path ini = temp.path() / "TovmeW.ini";
    fs::create_directory(ini);  // exists, but is no readable file
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "");
    // The write fails instead of replacing the directory, which is still there afterwards.
    EXPECT_EQ(WriteIniValue("ModelName", "Model", ini, "X"), 0);
    EXPECT_TRUE(fs::is_directory(ini));
    // A missing folder is not created: the write fails.
    EXPECT_EQ(WriteIniValue("ModelName", "Model", temp.path() / "no" / "TovmeW.ini", "X"), 0);
    EXPECT_FALSE(fs::exists(temp.path() / "no"));
}

TEST(IniFile, FindsAFileNamedInAnotherCase) {
    test::TempFolder temp;
    // Only the lower-case name exists. On a file system that tells case apart, read and write must
    // both find it rather than create TovmeW.ini beside it.
    writeText(temp.path() / "tovmew.ini", "[ModelName]\r\nModel=OLD\r\n");
    const fs::path ini = temp.path() / "TovmeW.ini";
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "OLD");
    EXPECT_NE(WriteIniValue("ModelName", "Model", ini, "NEW"), 0);
    EXPECT_EQ(readText(temp.path() / "tovmew.ini"), "[ModelName]\r\nModel=NEW\r\n");
    EXPECT_FALSE(fs::exists(ini)) << "a second file was created beside the first";
}

TEST(IniFile, DeleteSectionRemovesItsKeysOnly) {
    test::TempFolder temp;
    const fs::path ini = temp.path() / "TovmeW.ini";
    writeText(ini, "[A]\r\nx=1\r\n[Software\\TovmeW]\r\nCreate=1\r\n; note\r\n[B]\r\ny=2\r\n");
    // The name holds a backslash and is matched without regard to case. The header, its key and
    // the comment line after it are removed up to the next section, while [A] and [B] are kept
    // whole.
    EXPECT_TRUE(DeleteIniSection("software\\tovmew", ini));
    EXPECT_EQ(readText(ini), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    // A second delete returns false because the section is gone, and a missing file gives false
    // without being created.
    EXPECT_FALSE(DeleteIniSection("Software\\TovmeW", ini));
    EXPECT_FALSE(DeleteIniSection("A", temp.path() / "missing.ini"));
    EXPECT_FALSE(fs::exists(temp.path() / "missing.ini"));
}
