#include "core/demo/DemoDiagnosis.h"

#include "core/diagnosis/EmgPaths.h"
#include "core/shell/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <iconv.h>
#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

namespace {

const EmgLine kNone{"-", "-", "-"};

std::string hex(int value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Items at consecutive addresses from `start` on page `page`: codes of 4 bytes, ejects 2, head
// hours `hoursCount` ("3", "-3", "2"), the two dates 3 each. `missing` items are "-,-,-".
EmgData layout(int page, int start, const std::string& hoursCount, std::vector<int> missing,
               const std::string& deck) {
    EmgData data;
    data.history.fill(kNone);
    const int hoursBytes = hoursCount.back() - '0';
    const int sizes[kEmgItems] = {4, 4, 4, 2, hoursBytes, 3, 3};
    int address = start;
    for (int i = 0; i < kEmgItems; ++i) {
        const std::string count = i == kEmgHeadHours ? hoursCount : std::to_string(sizes[i]);
        data.items[i] = EmgLine{hex(page, 1), hex(address, 2), count};
        if (std::find(missing.begin(), missing.end(), i) != missing.end()) data.items[i] = kNone;
        address += sizes[i];
    }
    data.deckType = deck;
    return data;
}

// UTF-8 text in the Japanese Windows code page, as the model makers' Windows tools write it.
std::string cp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return utf8;
    out.resize(out.size() - outLeft);
    return out;
}

// RTF text: ASCII as it is, every other character as the \'xx escapes of its CP932 bytes (both
// bytes of a double-byte character, as WordPad writes them).
std::string rtfText(const std::string& utf8) {
    std::string out;
    bool trail = false;
    for (unsigned char c : cp932(utf8)) {
        const bool lead = !trail && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
        if (trail || c >= 0x80) {
            out += "\\'" + hex(c, 2);
        } else {
            if (c == '\\' || c == '{' || c == '}') out += '\\';
            out += static_cast<char>(c);
        }
        trail = lead;
    }
    return out;
}

// A description as WordPad saves it: a bold heading and paragraphs.
std::string rtfDocument(const std::string& heading, const std::vector<std::string>& paragraphs) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 " + rtfText("ＭＳ ゴシック") +
        ";}{\\f1\\fnil\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\lang1041\\cf1\\b\\f0\\fs28 " + rtfText(heading) + "\\cf0\\b0\\fs20\\par\r\n";
    for (const auto& p : paragraphs) rtf += "\\par " + rtfText(p) + "\\par\r\n";
    return rtf + "}\r\n";
}

std::string htmlDocument(const std::string& heading, const std::vector<std::string>& paragraphs) {
    std::string html = "<html><head><meta charset=\"utf-8\"><title>" + heading + "</title></head><body>\r\n<h3>" +
                       heading + "</h3>\r\n";
    for (const auto& p : paragraphs) html += "<p>" + p + "</p>\r\n";
    return html + "</body></html>\r\n";
}

struct Description {
    std::string name;   // file name in SelfTest/EMG
    std::string bytes;  // the document as stored
};

std::vector<Description> descriptions() {
    return {
        // Deck A, code 31: English plain text, Japanese RTF.
        {"MAe-31.emg",
         "EMG 31: Tape running error (loading)\r\n\r\nThe cassette compartment did not reach the loading "
         "end within 8 seconds.\r\n- Check the loading motor and its gear train.\r\n- Check the mode switch "
         "(S001) for dirt.\r\n"},
        {"MAj-31.emg",
         rtfDocument("EMG 31: テープ走行系異常（ローディング）",
                     {"ローディング動作が 8 秒以内に完了しませんでした。",
                      "・ローディングモーターとギアを点検してください。",
                      "・モードスイッチ (S001) の汚れを確認してください。"})},
        // Deck A, code 22: HTML in both languages, the Japanese one in CP932.
        {"MAe-22.emg", htmlDocument("EMG 22: Drum rotation error",
                                    {"The drum did not reach its speed after start.",
                                     "Check the drum motor drive (IC301) and the FG/PG signals."})},
        {"MAj-22.emg", cp932(htmlDocument("EMG 22: ドラム回転異常",
                                          {"ドラムが規定回転数に達しませんでした。",
                                           "ドラムモータードライブ (IC301) と FG/PG 信号を確認してください。"}))},
        // Deck A, code 21: plain text, the Japanese one in CP932.
        {"MAe-21.emg", "EMG 21: Capstan rotation error\r\n\r\nCheck the capstan motor and its FG signal.\r\n"},
        {"MAj-21.emg", cp932("EMG 21: キャプスタン回転異常\r\n\r\nキャプスタンモーターと FG 信号を確認してください。\r\n")},
        // Deck B, code 42: RTF in both languages.
        {"MBe-42.emg", rtfDocument("EMG 42: Reel sensor error",
                                   {"The take-up reel sensor gave no pulses while the tape ran.",
                                    "Check the reel sensor (Q901) and the reel table."})},
        {"MBj-42.emg", rtfDocument("EMG 42: リールセンサー異常",
                                   {"テープ走行中に巻取りリールセンサーのパルスがありません。",
                                    "リールセンサー (Q901) とリール台を確認してください。"})},
        // Code 62 has no document of its own: the general ones are shown.
        {"MDe-NN.emg",
         "No description is available for this code.\r\n\r\nRefer to the service manual, section "
         "\"Self-diagnosis display\".\r\n"},
        {"MDj-NN.emg",
         cp932("このコードの説明はありません。\r\n\r\nサービスマニュアルの「自己診断表示」を参照してください。\r\n")},
    };
}

void note(DemoResult& result, const fs::path& root, const fs::path& file) {
    result.written.push_back(fs::relative(file, root).generic_string());
}

void problem(DemoResult& result, const std::string& what) {
    result.ok = false;
    result.problems.push_back(what);
}

}  // namespace

DemoDiagnosisModel DemoDiagnosisFor(const DemoModel& model) {
    const std::string& name = model.config.model;
    DemoDiagnosisModel d;
    if (name == "MZT-KQ40") {
        // Deck A: codes 31, 22 and 31 again; 138 h 45 min stored least significant first.
        d.page = 1;
        d.emg = layout(1, 0xE0, "3", {}, "A");
        d.record = {{0xE0, {0x31, 0x02, 0x10, 0x00, 0x22, 0x01, 0x04, 0x00, 0x31, 0x02, 0x10, 0x00, 0x87, 0x02,
                            0x45, 0x38, 0x01, 0x03, 0x11, 0x24, 0x01, 0x06, 0x22}}};
    } else if (name == "MZT-RX22") {
        // Deck B: codes 42 and 62 (62 only through the general document); head hours stored most
        // significant first: 56 h 12 min.
        d.page = 2;
        d.emg = layout(2, 0xE0, "-3", {}, "B");
        d.record = {{0xE0, {0x42, 0x00, 0x03, 0x00, 0x62, 0x00, 0x01, 0x00, 0x62, 0x00, 0x01, 0x00, 0x15, 0x01,
                            0x00, 0x56, 0x12, 0x04, 0x02, 0x18, 0x02, 0x11, 0x30}}};
    } else {
        // Deck A, an older mechanism: no power-on date, head hours in two bytes (312 h).
        d.page = 0;
        d.emg = layout(0, 0xE0, "2", {kEmgPowerOnDate}, "A");
        d.record = {{0xE0, {0x21, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x00, 0x00, 0x00, 0x40, 0x03,
                            0x12, 0x03, 0x05, 0x07, 0x19}}};
    }
    d.emg.history[0] = d.emg.items[kEmgLast];
    return d;
}

SimulatedUnitState WithDemoDiagnosisRecord(const DemoModel& model, SimulatedUnitState camcorder) {
    const DemoDiagnosisModel d = DemoDiagnosisFor(model);
    for (const auto& [address, bytes] : d.record) {
        int a = address;
        for (int b : bytes) camcorder.setByte(d.page, a++, b);
    }
    return camcorder;
}

void WriteDemoDiagnosis(const fs::path& root, bool reset, DemoResult& result) {
    const fs::path modelRoot = root / "Model";
    const auto wanted = [reset](const fs::path& file) {
        std::error_code ec;
        return reset || !fs::exists(file, ec);
    };
    std::error_code ec;
    fs::create_directories(modelRoot / "SelfTest" / "EMG", ec);

    for (const auto& model : DemoModels()) {
        const DemoDiagnosisModel d = DemoDiagnosisFor(model);
        const fs::path emg = EmgDataFile(modelRoot, model.config.model);
        if (wanted(emg))
            WriteEmgFile(emg, d.emg) ? note(result, root, emg) : problem(result, "cannot write " + emg.string());
    }

    for (const auto& description : descriptions()) {
        const fs::path file = modelRoot / "SelfTest" / "EMG" / description.name;
        if (!wanted(file)) continue;
        WriteFileAtomically(file, description.bytes) ? note(result, root, file)
                                                      : problem(result, "cannot write " + file.string());
    }
}

}  // namespace tovme
