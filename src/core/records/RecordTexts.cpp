/*
 * Builds the technician's texts for the records window in Japanese or English. These cover window
 * and column titles, run counts, outcomes, button labels, notes on newer and damaged records,
 * central database messages, chart labels and save failures. Every function picks the Japanese
 * text only for Language::Japanese and gives English for any other language. Texts that carry
 * values insert them into fixed phrases. RecordButtonText is shared by the table's button cell and
 * the trend chart's button choice, so both read alike.
 */
#include "core/records/RecordTexts.h"

#include <filesystem>

namespace tovme {

namespace {

bool ja(Language language) {
    return language == Language::Japanese;
}

}  // namespace

std::string RecordsWindowTitle(Language language) {
    return ja(language) ? "実行記録" : "Run records";
}

std::vector<std::string> RecordColumnTitles(Language language) {
    // Both lists hold the same ten titles in the same order, so a column index means the same in
    // either language.
    if (ja(language))
        return {"日付", "時刻", "種類", "機種", "仕向", "シリアル", "ボタン", "結果", "ワークステーション", "技術者"};
    return {"Date", "Time", "Kind", "Model", "Destination", "Serial", "Button", "Outcome", "Workstation",
            "Technician"};
}

std::string RecordCountText(Language language, const RecordCount& count) {
    if (ja(language)) return std::to_string(count.runs) + " 件、NG " + std::to_string(count.ng) + " 件";
    // English uses the singular only at exactly one run, as in "1 run, 0 NG" or "2 runs, 1 NG";
    // Japanese has one form.
    return std::to_string(count.runs) + (count.runs == 1 ? " run, " : " runs, ") + std::to_string(count.ng) +
           " NG";
}

std::string RecordOutcomeText(Language language, const RecordRow& row) {
    // With no recognised result, the result name as recorded is shown, or "?" when even that is
    // empty.
    if (!row.result) return row.resultName.empty() ? "?" : row.resultName;
    switch (*row.result) {
    case RunResult::Completed: return "OK";
    case RunResult::Ng: return "NG";
    case RunResult::Stopped: return ja(language) ? "中止" : "Stopped";
    case RunResult::NotRun: return ja(language) ? "実行なし" : "Not run";
    }
    // Reached only for a value outside the listed results.
    return "?";
}

std::string RecordButtonText(const RecordRow& row) {
    // Button 0 stands for no number: only the title is shown, and it may be empty. Button 3 titled
    // "Focus" gives "3 Focus", and untitled it gives "3".
    if (row.button == 0) return row.buttonTitle;
    return row.buttonTitle.empty() ? std::to_string(row.button)
                                   : std::to_string(row.button) + " " + row.buttonTitle;
}

std::string NewerRecordNote(Language language, int recordVersion) {
    if (ja(language))
        return "この記録は新しい形式 (バージョン " + std::to_string(recordVersion) +
               ") で書かれています。分かる範囲で表示しています。";
    return "This record was written in a newer layout (version " + std::to_string(recordVersion) +
           "); it is shown as far as this program understands it.";
}

std::string DamagedRecordText(Language language, const DamagedRecord& damaged) {
    // Only the file name of the location is shown, with the reason in parentheses.
    const std::string name = std::filesystem::path(damaged.location).filename().string();
    return (ja(language) ? "破損: " : "Damaged: ") + name + " (" + damaged.reason + ")";
}

std::string RecordFilePlaceText(Language language, const std::string& location) {
    return (ja(language) ? "記録ファイル: " : "The record file: ") + location;
}

std::string RecordGoneText(Language language, const std::string& location) {
    return (ja(language) ? "記録を読めません: " : "The record cannot be read: ") + location;
}

std::string RecordSourceText(Language language, bool central) {
    if (central) return ja(language) ? "中央データベース" : "Central database";
    return ja(language) ? "このワークステーション" : "This workstation";
}

std::string CentralRecordsFailedText(Language language, const CentralFailure& failure) {
    const bool j = ja(language);
    // Only Unreachable gets the connection wording; every other kind is worded as a refusal.
    if (failure.kind == CentralFailure::Kind::Unreachable)
        return (j ? "中央データベースに接続できません: " : "The central database cannot be reached: ") + failure.text;
    return (j ? "中央データベースが記録の表示を拒否しました: " : "The central database refuses to show the run records: ") +
           failure.text;
}

std::string CentralRecordsCutText(Language language, std::size_t cap) {
    return ja(language) ? "(新しい " + std::to_string(cap) + " 件のみ表示)"
                        : "(only the newest " + std::to_string(cap) + " shown)";
}

RecordChartTexts ChartTexts(Language language, RecordChartKind kind) {
    const bool j = ja(language);
    switch (kind) {
    case RecordChartKind::Attempts:
        return j ? RecordChartTexts{"試行ごとの測定値", "試行", "値", "測定値", "合格範囲"}
                 : RecordChartTexts{"Value at each attempt", "Attempt", "Value", "Measured", "Pass band"};
    case RecordChartKind::PassRate:
        // The pass-rate chart draws no band, so its fifth text is empty.
        return j ? RecordChartTexts{"日ごとの合格率", "日付", "合格率 (%)", "合格率", ""}
                 : RecordChartTexts{"Pass rate per day", "Date", "Pass rate (%)", "Pass rate", ""};
    case RecordChartKind::FinalValues:
        return j ? RecordChartTexts{"最終測定値の分布", "最終測定値", "件数", "件数", "合格範囲"}
                 : RecordChartTexts{"Final measured value", "Final value", "Runs", "Runs", "Pass band"};
    }
    // A kind outside the three gives empty texts.
    return {};
}

std::string ChartsMissingText(Language language, const std::string& reason) {
    return (ja(language) ? "グラフを表示できません: " : "The charts cannot be shown: ") + reason;
}

std::string MeasuredStepText(Language language, const MeasuredStep& step) {
    // The parts are separated by two spaces, as in "Step 12  Check  Video level"; an empty comment
    // is left out with its spaces.
    std::string text = (ja(language) ? "ステップ " : "Step ") + step.no + "  " + step.action;
    if (!step.comment.empty()) text += "  " + step.comment;
    return text;
}

std::string ButtonChoiceText(const RecordButton& button) {
    // A throwaway row lets the choice reuse the table's button wording: model "X" with button 3
    // "Focus" reads "X  3 Focus".
    RecordRow row;
    row.button = button.number;
    row.buttonTitle = button.title;
    return button.model + "  " + RecordButtonText(row);
}

std::string ImageNotSavedText(Language language, const std::string& file) {
    return (ja(language) ? "画像を保存できません: " : "The image could not be saved: ") + file;
}

}  // namespace tovme
