#pragma once

#include "core/printing/PrintLayout.h"
#include "core/shell/Clock.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class DataHandlingScreen;
class PageList;
class PageStore;
class Workstation;

// "Print pages" of the data handling screen: every page in use, two per sheet.

inline constexpr char kPrintQuestionText[] = "Data is printed . Is the preparation good?";
inline constexpr char kPrintQuestionTitle[] = "TovmeW";
// The font the sheets ask for; a back end uses a font with the same metrics where it is missing.
inline constexpr char kPrintFontName[] = "Courier New";
inline constexpr int kPrintZoomPercent = 90;

// What is printed: the model and destination of the title, the pages in use and where their
// data is, the paper setting as TovmeW.ini holds it, and the time of the print.
struct PagePrintRequest {
    std::string model;
    std::string destination;
    const PageList* pages = nullptr;
    const PageStore* store = nullptr;
    std::string paperSetting;
    LocalDateTime now;
};

// The sheets, one print document each: title, two pages (the last sheet may hold one) and the
// footer "k/s" with the date and time. No pages in use: no sheets.
std::vector<PrintDocument> PrintPages(const PagePrintRequest& request);

// The request for what the data handling screen shows now: its model and destination, its pages,
// the paper setting of the installation and the workstation's clock.
PagePrintRequest ScreenPrintRequest(const DataHandlingScreen& screen, Workstation& ws);

// "2026-12-13" and "14:05:09": the date and the time as the workstation writes them elsewhere.
std::string DateText(const LocalDateTime& time);
std::string TimeText(const LocalDateTime& time);

}  // namespace tovme
