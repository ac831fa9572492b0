/*
 * Builds the English and Japanese texts of the model-data checker's window and of the question an
 * editor asks before saving content that has findings. Every function picks Japanese only for
 * Language::Japanese and English for any other language. ConfirmSaveWithFindings pairs the
 * question text with a Yes/No exclamation box, so an editor calls it just before writing.
 */
#include "core/modeldata/ModelDataTexts.h"

#include "core/shell/Messages.h"

namespace tovme {

namespace {

// The single language test that all texts share; any language other than Japanese falls back to
// English.
bool ja(Language language) {
    return language == Language::Japanese;
}

// At most this many findings are listed in the question before saving; the rest are counted.
constexpr std::size_t kListedFindings = 12;

}  // namespace

std::string ModelDataWindowTitle(Language language) {
    return ja(language) ? "モデルデータの点検" : "Check model data";
}

std::vector<std::string> ModelDataColumnTitles(Language language) {
    if (ja(language)) return {"ファイル", "場所", "問題"};
    return {"File", "Place", "What is wrong"};
}

std::string ModelDataCountText(Language language, int files, int findings) {
    if (ja(language))
        return std::to_string(files) + " 個のファイルを点検しました。問題 " + std::to_string(findings) +
               " 件";
    // Only exactly one finding takes the singular, so zero reads "0 findings"; the Japanese text
    // has no plural form.
    return std::to_string(files) + " files checked, " + std::to_string(findings) +
           (findings == 1 ? " finding" : " findings");
}

std::string ModelDataRecheckCaption(Language language) {
    return ja(language) ? "再点検" : "Check again";
}

std::string ModelDataCloseCaption(Language language) {
    return ja(language) ? "閉じる" : "Close";
}

std::string NoEditorForFindingText(Language language, const ModelDataFinding& finding) {
    if (ja(language))
        return finding.file + " (" + finding.place +
               ") を開くエディタはありません。ファイルを直接直してください。";
    return "No editor of the workstation opens " + finding.file + " at " + finding.place +
           ". Mend the file itself.";
}

std::string SaveWithFindingsQuestion(Language language, const std::vector<ModelDataFinding>& findings) {
    std::string list;
    // Lists findings in the order given, each as place and problem on its own line; with 15
    // findings the first 12 are listed and the remainder line below reads "and 3 more".
    for (std::size_t i = 0; i < findings.size() && i < kListedFindings; ++i)
        list += findings[i].place + ": " + findings[i].problem + "\n";
    if (findings.size() > kListedFindings)
        list += ja(language) ? "ほか " + std::to_string(findings.size() - kListedFindings) + " 件\n"
                             : "and " + std::to_string(findings.size() - kListedFindings) + " more\n";
    if (ja(language)) return "保存する内容に問題があります:\n" + list + "\nこのまま保存しますか?";
    return "The model-data checker finds faults in what is about to be saved:\n" + list +
           "\nSave all the same?";
}

bool ConfirmSaveWithFindings(Messages& messages, Language language,
                             const std::vector<ModelDataFinding>& findings) {
    // With no findings saving goes ahead without any box; otherwise only a Yes answer lets the
    // editor write.
    if (findings.empty()) return true;
    return msgBox(messages, SaveWithFindingsQuestion(language, findings), MsgButtons::YesNo,
                  MsgIcon::Exclamation, ModelDataWindowTitle(language), 1) == MsgAnswer::Yes;
}

}  // namespace tovme
