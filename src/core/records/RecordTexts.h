#pragma once

#include <string>
#include <vector>

#include "core/records/CentralDatabase.h"
#include "core/records/RecordIndex.h"
#include "core/records/RecordSeries.h"
#include "core/shell/Workstation.h"

namespace tovme {

// The texts of the run records window, in the technician's language.

std::string RecordsWindowTitle(Language language);
// The list's column headers, in column order.
std::vector<std::string> RecordColumnTitles(Language language);
// "132 runs, 9 NG".
std::string RecordCountText(Language language, const RecordCount& count);
// "OK", "NG", "Stopped", "Not run", or the outcome as written when this program does not know it.
std::string RecordOutcomeText(Language language, const RecordRow& row);
// "3 Video level", or empty for a run without a button.
std::string RecordButtonText(const RecordRow& row);
// A record of a newer layout than this program writes.
std::string NewerRecordNote(Language language, int recordVersion);
// One line of the damaged files' list.
std::string DamagedRecordText(Language language, const DamagedRecord& damaged);
// "Open file" tells where the record is.
std::string RecordFilePlaceText(Language language, const std::string& location);
// The record can no longer be read (moved or removed since the list was made).
std::string RecordGoneText(Language language, const std::string& location);

// Where the list comes from: "This workstation" or "Central database".
std::string RecordSourceText(Language language, bool central);
// The central database's records cannot be listed, and why.
std::string CentralRecordsFailedText(Language language, const CentralFailure& failure);
// Follows the count when the central database holds more runs than the list shows.
std::string CentralRecordsCutText(Language language, std::size_t cap);

// The charts: what each shows and the names of its axes and series.
enum class RecordChartKind { Attempts, PassRate, FinalValues };
struct RecordChartTexts {
    std::string title;
    std::string xAxis, yAxis;
    std::string values;  // the measured values, the pass rate, the runs
    std::string band;    // the pass band
};
RecordChartTexts ChartTexts(Language language, RecordChartKind kind);
// In a chart's place when the charts cannot be drawn, and why.
std::string ChartsMissingText(Language language, const std::string& reason);
// "Step 10  Check  Video level": a step of the record that measured a value.
std::string MeasuredStepText(Language language, const MeasuredStep& step);
// "DCR-TRV900  3 Video level": a model's button, for the trend charts.
std::string ButtonChoiceText(const RecordButton& button);
// A chart saved as an image could not be written.
std::string ImageNotSavedText(Language language, const std::string& file);

}  // namespace tovme
