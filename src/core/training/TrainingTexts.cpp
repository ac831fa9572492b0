/*
 * Builds every message, check description and report line of the training in English or Japanese.
 * Each function picks its wording with ja(), so any language other than Japanese gets English.
 * Fixed texts come from kFixed, indexed directly by the Fixed value. All other texts are assembled
 * from their arguments: q puts English double quotes round a quoted value, jq puts Japanese corner
 * brackets round it, and n prints numbers in plain decimal. ScoreText, Duration and ReportHead
 * make the report heading, and CheckLine makes one line per check.
 */
#include "core/training/TrainingTexts.h"

#include <cstdio>
#include <iterator>

#include "core/shell/TextPair.h"

namespace tovme::training_text {

namespace {

bool ja(Language language) {
    return language == Language::Japanese;
}

std::string q(const std::string& value) {
    return "\"" + value + "\"";
}

std::string jq(const std::string& value) {
    return "「" + value + "」";
}

std::string n(long long value) {
    return std::to_string(value);
}

// Every Fixed text, in its order.
constexpr struct {
    Fixed id;
    TextPair text;
} kFixed[] = {
    {Fixed::CannotRead, {"シナリオファイルを読めません。", "The scenario file cannot be read."}},
    {Fixed::NotAnObject,
     {"シナリオは JSON のオブジェクト { … } でなければなりません。", "A scenario is one JSON object { … }."}},
    {Fixed::Missing, {"この項目がありません。", "This entry is missing."}},
    {Fixed::Unknown, {"不明な項目です。", "Unknown entry."}},
    {Fixed::ExpectedText, {"文字列でなければなりません。", "Expected a text."}},
    {Fixed::ExpectedNumber, {"整数でなければなりません。", "Expected a whole number."}},
    {Fixed::ExpectedList, {"リスト [ … ] でなければなりません。", "Expected a list [ … ]."}},
    {Fixed::ExpectedObject, {"オブジェクト { … } でなければなりません。", "Expected an object { … }."}},
    {Fixed::ExpectedYesNo, {"true か false でなければなりません。", "Expected true or false."}},
    {Fixed::NoTextInEitherLanguage,
     {"\"en\" か \"ja\" の少なくとも一方に文字列が必要です。", "Give the text in \"en\", \"ja\" or both."}},
    {Fixed::NotATraining,
     {"このフォルダは訓練用のインストールではありません (Training/training.json がありません)。",
      "This folder is not a training installation (it has no Training/training.json)."}},
    {Fixed::TrainingInfoDamaged,
     {"Training/training.json が壊れています。", "Training/training.json is damaged."}},
    {Fixed::ReportTitle, {"訓練レポート", "Training report"}},
    {Fixed::CheckDiagnosisRead,
     {"自己診断の記録をクリアの前に読んだ", "Diagnosis record read before it was cleared"}},
    {Fixed::NeverCleared, {"OK で終わったクリアがない", "never cleared with outcome OK"}},
    {Fixed::ButtonNeverRun, {"一度も実行されていない", "never run"}},
    {Fixed::SwitchSeen, {"スイッチチェックで押された状態を確認", "seen pressed by the switch check"}},
    {Fixed::NeverWritten, {"書込みなし", "never written"}},
    {Fixed::NoWorkDone, {"作業が一つも済んでいない", "none of the work was done"}},
};

// Text indexes kFixed by the enum value, so this compile-time check requires each entry's id to
// equal its index. It also requires the table to run exactly up to NoWorkDone. An entry out of
// order or missing stops the build.
constexpr bool inFixedOrder() {
    for (std::size_t i = 0; i < std::size(kFixed); ++i)
        if (kFixed[i].id != static_cast<Fixed>(i)) return false;
    return std::size(kFixed) == static_cast<std::size_t>(Fixed::NoWorkDone) + 1;
}
static_assert(inFixedOrder());

}  // namespace

std::string Text(Language language, Fixed text) {
    // There is no range check here; the static_assert above ensures that every Fixed value up to
    // NoWorkDone has its own entry.
    return kFixed[static_cast<std::size_t>(text)].text.in(language);
}

std::string LineColumn(Language language, int line, int column) {
    if (ja(language)) return n(line) + " 行 " + n(column) + " 桁";
    return "line " + n(line) + ", column " + n(column);
}

std::string Damaged(Language language, const std::string& what) {
    if (ja(language)) return "シナリオファイルが壊れています: " + what;
    return "The scenario file is damaged: " + what;
}

std::string NotOneOf(Language language, const std::string& value, const std::vector<std::string>& choices) {
    // Joins the choices with ", ", so {"a", "b", "c"} gives "a, b, c". An empty choice list leaves
    // nothing after the colon.
    std::string list;
    for (const auto& choice : choices) list += (list.empty() ? "" : ", ") + choice;
    if (ja(language)) return jq(value) + "は次のどれでもありません: " + list;
    return q(value) + " is not one of: " + list + ".";
}

std::string NotAByte(Language language, const std::string& value) {
    if (ja(language)) return jq(value) + "は 16 進のバイト (00–FF) ではありません。";
    return q(value) + " is not a hexadecimal byte (00–FF).";
}

std::string NotAPage(Language language, const std::string& value) {
    if (ja(language)) return jq(value) + "はページ (0–F, 1A–1F) ではありません。";
    return q(value) + " is not a page (0–F, 1A–1F).";
}

std::string NotBytes(Language language, const std::string& value) {
    if (ja(language)) return jq(value) + "は 16 進のバイト列 (2 桁ずつ) ではありません。";
    return q(value) + " is not hexadecimal bytes (two digits each).";
}

// Reports the value with the range it missed, so 300, 0 and 255 give "300 lies outside 0–255.".
std::string OutsideRange(Language language, long long value, long long lowest, long long highest) {
    if (ja(language)) return n(value) + " は " + n(lowest) + "–" + n(highest) + " の範囲外です。";
    return n(value) + " lies outside " + n(lowest) + "–" + n(highest) + ".";
}

std::string RangeOutside(Language language, const std::string& low, const std::string& high) {
    if (ja(language)) return "範囲 " + low + "–" + high + " は 00–FF を超えています。この確認は合格できません。";
    return "The range " + low + "–" + high + " lies outside 00–FF: this check can never pass.";
}

std::string RangeUpsideDown(Language language, const std::string& low, const std::string& high) {
    if (ja(language)) return "範囲 " + low + "–" + high + " は下限が上限より大きいです。この確認は合格できません。";
    return "The range " + low + "–" + high + " is upside down: this check can never pass.";
}

std::string Twice(Language language, const std::string& value) {
    if (ja(language)) return jq(value) + "が二度あります。";
    return q(value) + " is given twice.";
}

std::string NoModel(Language language, const std::string& model) {
    if (ja(language)) return "インストールに機種" + jq(model) + "がありません。";
    return "The installation has no model " + q(model) + ".";
}

std::string NoDestination(Language language, const std::string& model, const std::string& system,
                          const std::string& dest) {
    if (ja(language)) return "機種" + jq(model) + "に " + system + " の仕向" + jq(dest) + "がありません。";
    return "Model " + q(model) + " has no destination " + q(dest) + " for " + system + ".";
}

std::string ConfigUnreadable(Language language, const std::string& model, const std::string& dest) {
    // The file is named as model, hyphen, destination, then ".cfg", so "A" and "B" give "A-B.cfg".
    if (ja(language)) return "機種ファイル " + model + "-" + dest + ".cfg を読めません。";
    return "The model file " + model + "-" + dest + ".cfg cannot be read.";
}

std::string NoPage(Language language, const std::string& model, const std::string& page) {
    if (ja(language)) return "機種" + jq(model) + "にページ " + page + " がありません。";
    return "Model " + q(model) + " has no page " + page + ".";
}

std::string NoByte(Language language, const std::string& at) {
    if (ja(language)) return "カムコーダーの " + at + " にバイトがありません。";
    return "The camcorder has no byte at " + at + ".";
}

std::string NoEmgFile(Language language, const std::string& model) {
    if (ja(language)) return "機種" + jq(model) + "に EMG/Service データファイルがありません。";
    return "Model " + q(model) + " has no EMG/Service data file.";
}

std::string EmgItemNotPlaced(Language language, const std::string& model, const std::string& item) {
    if (ja(language)) return "機種" + jq(model) + "の EMG/Service データファイルは" + jq(item) + "の場所を示していません。";
    return "The EMG/Service data file of " + q(model) + " does not place " + q(item) + ".";
}

// Only the English text changes with the count: a given count of 1 reads "1 byte" and any other
// count reads "bytes". The kept count is never made singular.
std::string EmgByteCount(Language language, const std::string& value, int given, int kept) {
    if (ja(language))
        return jq(value) + "は " + n(given) + " バイトですが、この機種の項目は " + n(kept) + " バイトです。";
    return q(value) + " holds " + n(given) + (given == 1 ? " byte" : " bytes") + "; the model keeps " + n(kept) +
           " for this item.";
}

std::string NoSwitchTable(Language language, const std::string& model) {
    if (ja(language)) return "機種" + jq(model) + "にスイッチチェックのテーブルがありません。";
    return "Model " + q(model) + " has no switch-check table.";
}

std::string NoSwitch(Language language, const std::string& model, const std::string& name) {
    if (ja(language)) return "機種" + jq(model) + "のスイッチチェックのテーブルにスイッチ" + jq(name) + "がありません。";
    return "The switch-check table of " + q(model) + " has no switch " + q(name) + ".";
}

std::string DeadSwitchChecked(Language language, const std::string& name) {
    if (ja(language)) return "スイッチ" + jq(name) + "はこのシナリオで故障 (dead) しています。この確認は合格できません。";
    return "Switch " + q(name) + " is dead in this scenario: this check can never pass.";
}

std::string SwitchHiddenByStuck(Language language, const std::string& name, const std::string& stuck) {
    if (ja(language))
        return "スイッチ" + jq(name) + "は固着 (stuck) しているスイッチ" + jq(stuck) +
               "と同じアドレスにあり、押されても読めません。この確認は合格できません。";
    return "Switch " + q(name) + " shares its address with the stuck switch " + q(stuck) +
           ", which hides it: this check can never pass.";
}

std::string MeasuresNothing(Language language, const std::string& at) {
    if (ja(language)) return at + " は測定値のバイトではありません。ノイズは測定値のバイトにだけ加えられます。";
    return at + " measures nothing: noise goes on a measured byte only.";
}

// adjustment chooses between the adjustment file and the auto-test file in both languages. The
// same flag does this in ButtonFileUnreadable, NoButton and CheckButton.
std::string NoButtonFile(Language language, const std::string& model, bool adjustment) {
    if (ja(language))
        return "機種" + jq(model) + "に" + (adjustment ? "調整" : "オートテスト") + "ファイルがありません。";
    return "Model " + q(model) + " has no " + (adjustment ? "adjustment" : "auto-test") + " file.";
}

std::string NoButtonTable(Language language, const std::string& table) {
    // Unlike the other texts, this one starts in lower case and has no final full stop in English.
    if (ja(language)) return "テーブル" + jq(table) + "がありません";
    return "it has no table " + q(table);
}

std::string ButtonFileUnreadable(Language language, const std::string& model, bool adjustment,
                                 const std::string& reason) {
    if (ja(language))
        return "機種" + jq(model) + "の" + (adjustment ? "調整" : "オートテスト") +
               "ファイルを読めません: " + reason;
    return "The " + std::string(adjustment ? "adjustment" : "auto-test") + " file of " + q(model) +
           " cannot be read: " + reason;
}

std::string NoButton(Language language, const std::string& model, bool adjustment, int number) {
    if (ja(language))
        return "機種" + jq(model) + "の" + (adjustment ? "調整" : "オートテスト") + "ファイルにボタン " + n(number) +
               " がありません。この確認は合格できません。";
    return "The " + std::string(adjustment ? "adjustment" : "auto-test") + " file of " + q(model) +
           " has no button " + n(number) + ": this check can never pass.";
}

std::string ProblemCount(Language language, std::size_t problems) {
    // Zero problems gets a sentence of its own. Otherwise the text is the count, so 1 gives "1
    // problem" and 3 gives "3 problems" in English.
    if (ja(language)) return problems == 0 ? "問題はありません。" : "問題 " + n(static_cast<long long>(problems)) + " 件";
    if (problems == 0) return "No problems.";
    return n(static_cast<long long>(problems)) + (problems == 1 ? " problem" : " problems");
}

std::string CamcorderUnreadable(Language language, const std::string& reason) {
    if (ja(language)) return "模擬カムコーダーのファイルを読めません: " + reason;
    return "The simulated camcorder's file cannot be read: " + reason;
}

std::string CannotCopy(Language language, const std::string& reason) {
    if (ja(language)) return "訓練用のインストールを作れません: " + reason;
    return "The training installation cannot be made: " + reason;
}

std::string WorkFolderTaken(Language language, const std::string& folder) {
    if (ja(language)) return "フォルダ " + folder + " はすでにあります。";
    return "The folder " + folder + " exists already.";
}

std::string Duration(Language language, long long seconds) {
    // Integer division gives whole minutes and the seconds left over, so 125 gives "2 min 5 s".
    // Hours are not split out, so 3725 gives "62 min 5 s".
    const long long minutes = seconds / 60, rest = seconds % 60;
    if (ja(language)) return n(minutes) + " 分 " + n(rest) + " 秒";
    return n(minutes) + " min " + n(rest) + " s";
}

std::string CheckRange(Language language, const std::string& at, const std::string& low, const std::string& high) {
    if (ja(language)) return at + " が " + low + "–" + high + " の範囲内";
    return at + " within " + low + "–" + high;
}

std::string RangeValue(Language language, const std::string& at, int value, bool inside, const std::string& low,
                       const std::string& high) {
    // A negative value means the byte does not exist. Only in that case are neither the hex value
    // nor the range shown.
    if (value < 0) return ja(language) ? at + " にバイトがありません" : at + " has no byte";
    char hex[3];
    // Masks the value to one byte and prints two upper-case hex digits, so 78 gives "4E"; hex
    // holds those two digits and the terminator. A value inside the range gives just "at = 4E",
    // while one outside also names the range it missed.
    std::snprintf(hex, sizeof hex, "%02X", value & 0xFF);
    if (inside) return at + " = " + hex;
    if (ja(language)) return at + " = " + hex + " (" + low + "–" + high + " の範囲外)";
    return at + " = " + hex + ", not within " + low + "–" + high;
}

std::string DiagnosisReadSeen(Language language, const std::string& time) {
    if (ja(language)) return "読んだ値を表示した状態で " + time + " にクリア";
    return "cleared at " + time + " with the values read on the screen";
}

std::string DiagnosisNotRead(Language language, bool clearedAtAll) {
    // clearedAtAll tells apart a clear run without reading first from no clear at all.
    if (clearedAtAll)
        return ja(language) ? "読まずにクリアした" : "cleared without reading it first";
    return ja(language) ? "クリアが一度も実行されていない" : "no clear was run";
}

std::string CheckCleared(Language language, int clearButton) {
    static const char* en[] = {"EMG codes", "number of ejects", "head hours"};
    static const char* jp[] = {"EMG コード", "イジェクト回数", "ヘッド時間"};
    // Buttons 1 to 3 index the names. Any other number falls back to the first name, so 0 or 4
    // reads as EMG codes.
    const int i = clearButton >= 1 && clearButton <= 3 ? clearButton - 1 : 0;
    // The std::string wrap is needed because two C strings cannot be joined with +.
    if (ja(language)) return std::string("自己診断の") + jp[i] + "をクリアした";
    return std::string("Diagnosis cleared: ") + en[i];
}

std::string ClearedAt(Language language, const std::string& time) {
    return ja(language) ? time + " にクリア" : "cleared at " + time;
}

std::string ClearedButStillHeld(Language language, const std::string& at, const std::string& bytes) {
    if (ja(language)) return "クリアは OK でしたが、カムコーダーの " + at + " はまだ " + bytes + " です";
    return "the clear ended OK, but the camcorder still holds " + bytes + " at " + at;
}

std::string CheckButton(Language language, bool adjustment, int number, const std::string& title) {
    // An empty title adds nothing. Otherwise the title follows the number, quoted in the style of
    // the chosen language.
    const std::string name = title.empty() ? "" : " " + (ja(language) ? jq(title) : q(title));
    if (ja(language))
        return std::string(adjustment ? "調整" : "オートテスト") + "ボタン " + n(number) + name + " を OK で終えた";
    return std::string(adjustment ? "Adjustment" : "Auto-test") + " button " + n(number) + name + " run to OK";
}

std::string ButtonOkAt(Language language, const std::string& time) {
    return ja(language) ? time + " に OK" : "OK at " + time;
}

std::string ButtonNeverOk(Language language, int runs, const std::string& lastOutcome) {
    if (ja(language)) return n(runs) + " 回実行、OK なし (最後は " + lastOutcome + ")";
    // The Japanese text has no plural form. The English text says "1 time" but "2 times".
    return "run " + n(runs) + (runs == 1 ? " time" : " times") + ", never OK (last: " + lastOutcome + ")";
}

std::string CheckSwitch(Language language, const std::string& name) {
    if (ja(language)) return "スイッチ" + jq(name) + "をスイッチチェックで確認した";
    return "Switch " + q(name) + " checked";
}

std::string SwitchNeverSeen(Language language, bool checkRun) {
    // checkRun tells apart a switch check that never ran from one that ran but never saw the
    // switch pressed.
    if (!checkRun) return ja(language) ? "スイッチチェックが実行されていない" : "the switch check was never run";
    return ja(language) ? "スイッチチェックで一度も押された状態にならなかった"
                        : "the switch check never saw it pressed";
}

std::string CheckUntouched(Language language, const std::string& at) {
    if (ja(language)) return at + " に書き込んでいない";
    return at + " not written";
}

std::string WrittenTimes(Language language, int writes) {
    if (ja(language)) return n(writes) + " 回書き込まれた";
    return "written " + n(writes) + (writes == 1 ? " time" : " times");
}

std::string CheckTime(Language language, int minutes) {
    if (ja(language)) return n(minutes) + " 分以内に終えた";
    return "Finished within " + n(minutes) + " minutes";
}

std::string TimeTaken(Language language, long long seconds) {
    // Puts a prefix before Duration's text, so 90 seconds reads "took 1 min 30 s".
    return (ja(language) ? "所要時間 " : "took ") + Duration(language, seconds);
}

std::string ScoreText(Language language, int passed, int total, int score) {
    // The Japanese text names the total before the passed count; the English text gives the passed
    // count first. Passed 7, total 8 and score 87 give "7 of 8 checks passed, score 87".
    if (ja(language)) return n(total) + " 項目中 " + n(passed) + " 項目合格、得点 " + n(score);
    return n(passed) + " of " + n(total) + " checks passed, score " + n(score);
}

std::vector<std::string> ReportHead(Language language, const std::string& title, const std::string& trainee,
                                    const std::string& model, const std::string& start, const std::string& end,
                                    long long seconds, int passed, int total, int score) {
    // Both languages get the same seven lines in the same order: the heading with the title, then
    // trainee, model, start, end, time taken and result.
    const std::string head = Text(language, Fixed::ReportTitle) + ": " + title;
    if (ja(language))
        return {head, "訓練者: " + trainee, "機種: " + model, "開始: " + start, "終了: " + end,
                "所要時間: " + Duration(language, seconds), "結果: " + ScoreText(language, passed, total, score)};
    return {head, "Trainee: " + trainee, "Model: " + model, "Started: " + start, "Finished: " + end,
            "Time taken: " + Duration(language, seconds), "Result: " + ScoreText(language, passed, total, score)};
}

std::string CheckLine(bool passed, const std::string& check, const std::string& why) {
    // Joins the verdict tag, the check and its reason, with an em dash before the reason, so a
    // passed check reads "[OK] X — Y". The tags are the same in both languages.
    return std::string(passed ? "[OK] " : "[NG] ") + check + " — " + why;
}

}  // namespace tovme::training_text
