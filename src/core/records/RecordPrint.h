#pragma once

#include <string>
#include <vector>

#include "core/printing/TextPrint.h"
#include "core/records/RecordIndex.h"
#include "core/shell/Workstation.h"

namespace tovme {

// One run record on paper: a title naming the run, then the record's tree as the window shows it,
// each level indented by two blanks. A text that is not a record gives the title alone.
std::vector<std::string> RecordPrintLines(const std::string& json, const RecordRow& row, Language language);

// The print of `row` (its record text `json`) on the installation's paper, stamped with the
// workstation's clock.
TextPrintRequest RecordPrintRequest(const std::string& json, const RecordRow& row, Workstation& ws);

// "20261213-100000-DCR-TRV900-S1.pdf": the file a saved print proposes.
std::string RecordPdfName(const RecordRow& row);

}  // namespace tovme
