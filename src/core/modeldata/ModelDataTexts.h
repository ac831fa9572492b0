#pragma once

#include "core/modeldata/ModelDataChecker.h"
#include "core/shell/Workstation.h"

#include <string>
#include <vector>

namespace tovme {

// The texts of the model-data checker's window and of the editors' checks on saving.
std::string ModelDataWindowTitle(Language language);
std::vector<std::string> ModelDataColumnTitles(Language language);  // file, place, what is wrong
std::string ModelDataCountText(Language language, int files, int findings);
std::string ModelDataRecheckCaption(Language language);
std::string ModelDataCloseCaption(Language language);
// A finding whose file no editor of the workstation edits, or whose place no editor shows.
std::string NoEditorForFindingText(Language language, const ModelDataFinding& finding);
// Before an editor writes: the findings of what it is about to save, and whether to save anyway.
std::string SaveWithFindingsQuestion(Language language, const std::vector<ModelDataFinding>& findings);

class Messages;

// Before an editor writes: true when the content has no findings, or the technician answers Yes to
// saving it with the findings shown.
bool ConfirmSaveWithFindings(Messages& messages, Language language,
                             const std::vector<ModelDataFinding>& findings);

}  // namespace tovme
