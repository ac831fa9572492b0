#pragma once

#include "core/shell/Workstation.h"

#include <optional>
#include <string>
#include <vector>

namespace tovme {

class PageList;
class PageStore;
class TransferView;
struct VerifyReport;

// The read/write modes of the data handling screen, as the index of its mode list.
enum class TransferMode { AllPages = 0, OnePage = 1, OneByte = 2 };

// What the data handling screen hands a transfer: the mode and its Page, Address and Data boxes.
struct TransferRequest {
    TransferMode mode = TransferMode::AllPages;
    std::string page;     // T_Page: the page of the selected tab ("5", "1A")
    std::string address;  // T_Add: two hex digits
    std::string data;     // T_Data: two hex digits, "xx"/"XX" or empty
};

// Shown (critical, titled "TovmeW") when the camcorder did not take a page or a byte.
inline constexpr char kCommunicationFailedText[] = "Communication Failed.";
// The same for a page write, with the page named on a second line.
std::string PageWriteFailedText(int page, Language language);
// The end of a write of every page in which some pages failed (titled "Data Write"): the pages
// written and the pages not written.
std::string PageWriteSummaryText(const std::vector<int>& written, const std::vector<int>& failed,
                                 Language language);

// The transfers move bytes between the camcorder and the run-wide page store (ws.pageStore());
// the grids of the screen show the store. Page numbers are those of the store: 0–F, and 1A–1F
// (0x1A–0x1F) for the sub pages, which the library reaches as pages A–F once the sub pages are
// selected. The link must be open (the screen checks it first).

// Empties page `page` of the store, repaints, reads the camcorder page and stores every byte as
// value and reference with the normal background; a byte the camcorder does not have becomes
// "xx". A sub page needs the sub pages selected.
void ReadPageToGrid(Workstation& ws, int page, TransferView& view);

// Reads every page of the tabs afresh into `into` (not the run's store), switching to the sub
// pages and back as needed. The first page whose read failed, if any.
std::optional<int> ReadPagesInto(Workstation& ws, const PageList& pages, PageStore& into);

// Sends page `page` of the store to the camcorder in one page write. A cell that is empty or "xx"
// goes as "no byte", so it is never written as 00; so do the model's write-enable bytes and its
// sub-page register, which WRITE and the transfers set themselves. A page the camcorder does not
// take, or one it could not be given, shows PageWriteFailedText and answers false; the store keeps
// its values.
bool WritePageFromGrid(Workstation& ws, int page);

// READ in the mode of the request: every page of the model (mode 0), the page of the selected tab
// (mode 1) or the byte at Page/Address (mode 2). Shows the reading arrow and the progress on
// `view`, selects the tabs as it goes and leaves the camcorder on its normal pages. False when a
// one-byte read failed; the failure was shown.
bool ReadPagesToScreen(Workstation& ws, PageList& pages, const TransferRequest& request, TransferView& view);

// WRITE in the mode of the request: every page of the model, the page of the selected tab, or the
// byte of the Data box to Page/Address (not written when the box is empty or "xx"). Leaves the
// camcorder on its normal pages. False when the camcorder did not take a page or the byte; each
// failure was shown, and a write of every page goes on with the other pages and ends with
// PageWriteSummaryText. With `verify`, every page and byte the camcorder took is read back at once
// and what differs from what was sent (control bytes and "no byte" cells were not sent) is added.
bool WritePagesFromScreen(Workstation& ws, PageList& pages, const TransferRequest& request,
                          TransferView& view, VerifyReport* verify = nullptr);

}  // namespace tovme
