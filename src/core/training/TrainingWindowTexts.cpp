/*
 * Builds the training windows' texts in Japanese or English; any Language other than Japanese gets
 * English. Fixed labels come from a table indexed by the TrainingLabel's value, and a compile-time
 * check keeps that table in the enum's order. Texts that carry values join a fixed lead-in in the
 * chosen language with those values. Problem lists become one line per problem, appended after a
 * heading.
 */
#include "core/training/TrainingWindowTexts.h"

#include "core/shell/TextPair.h"
#include "core/training/TrainingTexts.h"

#include <algorithm>
#include <iterator>

namespace tovme {

namespace {

// Only Japanese counts here, so every other language falls through to English.
bool ja(Language language) {
    return language == Language::Japanese;
}

// Returns a std::string so callers can append values with + straight away.
std::string pick(Language language, const char* japanese, const char* english) {
    return ja(language) ? japanese : english;
}

// Every TrainingLabel, in its order.
constexpr struct {
    TrainingLabel label;
    TextPair text;
} kLabels[] = {
    {TrainingLabel::MenuItem, {"* 訓練", "* Training"}},
    {TrainingLabel::FinishMenuItem, {"* 訓練終了", "* Finish training"}},
    {TrainingLabel::ListTitle, {"訓練", "Training"}},
    {TrainingLabel::ListPrompt, {"訓練のシナリオを選んでください。", "Choose a training scenario."}},
    {TrainingLabel::Start, {"開始", "Start"}},
    {TrainingLabel::Cancel, {"キャンセル", "Cancel"}},
    {TrainingLabel::Close, {"閉じる", "Close"}},
    {TrainingLabel::Print, {"印刷", "Print"}},
    {TrainingLabel::SavePdf, {"PDFで保存…", "Save as PDF…"}},
    {TrainingLabel::TraineeName, {"訓練者名:", "Trainee's name:"}},
    {TrainingLabel::TraineeNameMissing, {"訓練者名を入力してください。", "Enter the trainee's name."}},
    {TrainingLabel::BarTitle, {"訓練中", "Training"}},
    {TrainingLabel::FinishTraining, {"訓練終了", "Finish training"}},
    {TrainingLabel::FinishQuestion,
     {"訓練を終了して採点しますか?", "Finish the training and grade the work?"}},
};

// Checks that each entry sits at the index of its own label and that the count equals
// FinishQuestion + 1. A label added to the enum without its entry in the same place then stops
// compilation, instead of reading the wrong text or past the table.
constexpr bool inLabelOrder() {
    for (std::size_t i = 0; i < std::size(kLabels); ++i)
        if (kLabels[i].label != static_cast<TrainingLabel>(i)) return false;
    return std::size(kLabels) == static_cast<std::size_t>(TrainingLabel::FinishQuestion) + 1;
}
static_assert(inLabelOrder());

// "checks.ranges[1].high: the range ends above FF", or the text alone where it has no place.
std::string problemLines(const std::vector<ScenarioProblem>& problems) {
    // Each problem line starts with a newline so the result can follow the heading directly; an
    // empty list adds nothing. For example, place "checks.ranges[1].high" and text "the range ends
    // above FF" give "\nchecks.ranges[1].high: the range ends above FF".
    std::string lines;
    for (const ScenarioProblem& problem : problems)
        lines += "\n" + (problem.place.empty() ? problem.text : problem.place + ": " + problem.text);
    return lines;
}

}  // namespace

std::string TrainingLabelText(Language language, TrainingLabel label) {
    // Indexes the table directly by the label's value, which the static_assert above keeps in
    // range and in order.
    return kLabels[static_cast<std::size_t>(label)].text.in(language);
}

std::vector<std::string> ScenarioListColumnTitles(Language language) {
    if (ja(language)) return {"シナリオ", "機種", "ファイル"};
    return {"Scenario", "Model", "File"};
}

std::string NoScenariosText(Language language, const std::string& folder) {
    if (ja(language)) return "訓練のシナリオがありません: " + folder;
    return "There are no training scenarios in " + folder;
}

std::string TrainingNotStartedText(Language language, const std::string& reason) {
    return pick(language, "訓練を開始できません: ", "The training could not be started: ") + reason;
}

std::string BriefingWindowTitle(Language language, const std::string& scenarioTitle) {
    return pick(language, "訓練: ", "Training: ") + scenarioTitle;
}

std::string BriefingModelLine(Language language, const std::string& model, const std::string& dest,
                              const std::string& tvSystem) {
    if (ja(language)) return "機種: " + model + "  仕向: " + dest + "  方式: " + tvSystem;
    return "Model: " + model + "  Destination: " + dest + "  System: " + tvSystem;
}

std::string TimeLimitText(Language language, int limitMinutes) {
    // A limit of zero or below means there is no limit, and the empty string lets callers leave
    // the line out.
    if (limitMinutes <= 0) return {};
    return pick(language, "制限時間: ", "Time limit: ") + std::to_string(limitMinutes) + pick(language, " 分", " min");
}

std::string ScenarioRefusedText(Language language, const std::string& file,
                                const std::vector<ScenarioProblem>& problems) {
    return (ja(language) ? "この訓練シナリオは使用できません: " : "This training scenario cannot be used: ") +
           file + problemLines(problems);
}

std::string GradingRefusedText(Language language, const std::vector<ScenarioProblem>& problems) {
    return pick(language, "訓練を採点できません:", "The training cannot be graded:") + problemLines(problems);
}

std::vector<std::string> ReportColumnTitles(Language language) {
    if (ja(language)) return {"チェック", "結果", "理由"};
    return {"Check", "Result", "Why"};
}

std::string CheckResultText(Language language, bool passed) {
    if (ja(language)) return passed ? "合格" : "不合格";
    return passed ? "Passed" : "Failed";
}

std::string ReportTraineeText(Language language, const std::string& trainee) {
    return pick(language, "訓練者: ", "Trainee: ") + trainee;
}

std::string ReportTimeText(Language language, long long seconds, int limitMinutes) {
    // A negative duration is shown as zero seconds.
    std::string text = pick(language, "所要時間: ", "Time taken: ") + training_text::Duration(language, std::max(0LL, seconds));
    // The limit is added only when positive, as in TimeLimitText; a 20-minute limit adds " (limit
    // 20 min)".
    if (limitMinutes > 0)
        text += ja(language) ? " (制限 " + std::to_string(limitMinutes) + " 分)"
                             : " (limit " + std::to_string(limitMinutes) + " min)";
    return text;
}

std::string ReportSavedText(Language language, const std::string& file) {
    return pick(language, "レポートを保存しました: ", "Report saved: ") + file;
}

std::string ReportNotSavedText(Language language, const std::string& file, const std::string& reason) {
    if (ja(language)) return "レポートを保存できませんでした: " + file + " (" + reason + ")";
    return "The report could not be saved: " + file + " (" + reason + ")";
}

}  // namespace tovme
