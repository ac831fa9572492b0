#include "core/datahandling/PageTransfers.h"

#include "core/datahandling/Cell.h"
#include "core/datahandling/GridCursor.h"
#include "core/datahandling/PageId.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/TransferView.h"
#include "core/datahandling/WriteVerify.h"
#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"
#include "core/model/ModelConfig.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/HexText.h"
#include "core/shell/Messages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovme {

namespace {

constexpr int kSubPageOffset = 0x10;

// The page the library is given for a store page: the sub pages are pages A–F once selected.
std::int16_t LibraryPage(int page) {
    return static_cast<std::int16_t>(IsSubPage(page) ? page - kSubPageOffset : page);
}

void ShowCommunicationFailed(Workstation& ws) {
    msgBox(ws.messages(), kCommunicationFailedText, MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
}

// A page write that failed names its page: in a write of every page the others go on.
void ShowPageWriteFailed(Workstation& ws, int page) {
    msgBox(ws.messages(), PageWriteFailedText(page, ws.language), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
}

std::string PageIdList(const std::vector<int>& pages) {
    std::string list;
    for (int page : pages) list += (list.empty() ? "" : ", ") + PageIdText(page);
    return list;
}

// What a transfer needs to know of the current model beyond its tabs.
struct ModelFacts {
    int pageCount = 0;         // the pages its configuration lists (the progress maximum)
    bool hasSubPages = false;  // it has a sub-page register
    // The control bytes of the normal pages: the write-enable bytes and the sub-page register.
    std::vector<std::pair<int, int>> controlBytes;  // page, address
};

ModelFacts ReadModelFacts(const Workstation& ws, std::optional<int> tabCount = std::nullopt) {
    const ModelConfigRead read = ReadModelConfig(ws.current.cfgPath);
    ModelFacts facts;
    if (read.status != ModelConfigRead::Status::Read) {
        facts.pageCount = tabCount.value_or(0);
        return facts;
    }
    const ModelConfig& config = read.config;
    facts.pageCount = static_cast<int>(config.pageIds.size());
    facts.hasSubPages = config.subPage.has_value();
    for (const auto& entry : config.writeEnable)
        facts.controlBytes.emplace_back(HexToLong(entry.page), HexToLong(entry.address));
    if (config.subPage) facts.controlBytes.emplace_back(config.subPage->page, config.subPage->address);
    return facts;
}

bool IsControlByte(const ModelFacts& model, int page, int address) {
    return std::find(model.controlBytes.begin(), model.controlBytes.end(), std::make_pair(page, address)) !=
           model.controlBytes.end();
}

// A page write leaves the control bytes out. WRITE sets the write-enable bytes before and clears
// them after, and the transfer switches the register itself; the values the store holds for them
// are stale (read while writing was disabled), and sending them would lock the camcorder, or switch
// its pages, halfway through the write.
// With `verify` the page is read back after the write and what differs is added to it.
bool WritePage(Workstation& ws, int page, const ModelFacts& model, VerifyReport* verify = nullptr) {
    const PageStore& store = ws.pageStore();
    KiroLibrary& kiro = ws.link.library();
    const std::int16_t libraryPage = LibraryPage(page);
    SentPage sent;
    for (int address = 0; address < PageStore::kPageBytes; ++address) {
        const auto byte = store.value(page, address).toByte();
        // The control bytes are bytes of the normal pages; a sub page has none.
        const bool send = byte && (IsSubPage(page) || !IsControlByte(model, page, address));
        const std::int16_t value = send ? static_cast<std::int16_t>(*byte) : kiro::kNoByte;
        sent[static_cast<std::size_t>(address)] = value;
        // A page that could not be filled completely is not written at all: half of it would be
        // the buffer's leftovers.
        if (KiroFailed(kiro.SKiro_Set_Data(libraryPage, static_cast<std::int16_t>(address), value))) {
            ShowPageWriteFailed(ws, page);
            return false;
        }
    }
    if (KiroFailed(kiro.SKiro_PWrite(libraryPage))) {
        ShowPageWriteFailed(ws, page);
        return false;
    }
    if (verify) verify->add(VerifyPageWrite(kiro, page, libraryPage, sent));
    return true;
}

// Switches the camcorder between its normal pages and its sub pages with the model's register.
// A model without a register is never switched: the register values then belong to an earlier
// model, and writing them would change bytes of this camcorder that are not a register at all.
class PageSelector {
public:
    PageSelector(Workstation& ws, bool hasSubPages) : ws_(ws), enabled_(hasSubPages) {}

    // Before reading or writing `page`: the sub pages for a sub page, and back to the normal
    // pages for a normal page when the sub pages are selected, so that a normal page is never
    // taken from (or written to) the sub page behind it.
    void selectFor(int page) {
        if (IsSubPage(page))
            selectSub();
        else if (subSelected_)
            selectNormal();
    }
    void selectSub() {
        if (!enabled_) return;
        const SubPageRegister& reg = ws_.pageStore().subPage();
        SelectSubPage(ws_, reg.kaSubPageName, reg.kaSubPageAddr, reg.kaSubPageData);
        subSelected_ = true;
    }
    void selectNormal() {
        if (!enabled_) return;
        const SubPageRegister& reg = ws_.pageStore().subPage();
        SelectSubPage(ws_, reg.kaSubPageName, reg.kaSubPageAddr, reg.kaSubPageNormalMode);
        subSelected_ = false;
    }

private:
    Workstation& ws_;
    bool enabled_;
    bool subSelected_ = false;
};

// The hourglass and the transfer arrow for the length of a transfer.
class TransferIndicator {
public:
    TransferIndicator(TransferView& view, int arrow) : view_(view) {
        view_.Set_Picture(arrow);
        view_.setHourglass(true);
    }
    ~TransferIndicator() {
        view_.Set_Picture(TransferView::kNoArrow);
        view_.setHourglass(false);
    }
    TransferIndicator(const TransferIndicator&) = delete;
    TransferIndicator& operator=(const TransferIndicator&) = delete;

private:
    TransferView& view_;
};

void SelectTab(PageList& pages, int tab, TransferView& view) {
    pages.setCurrentTab(tab);
    view.selectTab(tab);
}

void ShowStatus(TransferView& view, const std::string& text) {
    view.setStatus(text);
    view.setStatusVisible(true);
}

// The address of the Address box; none for a text beyond FF.
std::optional<int> AddressOf(const std::string& text) {
    const std::int32_t address = HexToLong(text);
    if (address < 0 || address > 0xFF) return std::nullopt;
    return address;
}

// Mode 2 of READ. ReadByte answers hex without a leading zero, "xx", "FFFF" for no byte, or a
// failure code as text.
bool ReadOneByte(Workstation& ws, PageList& pages, int page, const std::string& addressText) {
    const auto address = AddressOf(addressText);
    if (!address) return false;
    const std::string v =
        ReadByte(ws, PageIdText(LibraryPage(page)), ByteText(static_cast<std::uint8_t>(*address)));
    Cell cell;
    if (!v.empty() && v.front() == '-') {
        const int code = std::stoi(v);
        if (code == kiro::kNotConnected || code == kiro::kBusy || code == kiro::kWriteError) {
            ShowLinkError(ws.messages(), ws.language, kiro::kBusy);
            return false;
        }
    } else if (v == "xx" || v == "FFFF") {
        cell = Cell::absent();
    } else {
        cell = Cell::fromText(v).value_or(Cell::absent());
    }
    ws.pageStore().setRead(page, *address, cell);
    const GridCell at = CellOfAddress(*address);
    pages.SetGridCursor(at.col, at.row);
    return true;
}

// Mode 2 of WRITE: the Data box to Page/Address, unless the box holds no byte.
bool WriteOneByte(Workstation& ws, int page, const std::string& addressText, const std::string& dataText,
                  VerifyReport* verify) {
    const auto cell = Cell::fromText(dataText);
    const auto data = cell ? cell->toByte() : std::nullopt;
    const auto address = AddressOf(addressText);
    if (!data || !address) return true;
    int failed = 0;
    WriteByte(ws, PageIdText(LibraryPage(page)), ByteText(static_cast<std::uint8_t>(*address)),
              ByteText(*data), failed);
    if (failed == 0) {
        if (verify)
            if (auto mismatch = VerifyByteWrite(ws.link.library(), page, LibraryPage(page), *address, *data))
                verify->mismatches.push_back(*mismatch);
        return true;
    }
    ShowCommunicationFailed(ws);
    return false;
}

}  // namespace

namespace {

// Reads a page into `store`; false when the page read failed.
bool ReadPageInto(KiroLibrary& kiro, int page, PageStore& store) {
    const std::int16_t libraryPage = LibraryPage(page);
    // A page read that fails leaves no byte in the library's buffer, so it shows as "xx".
    const bool read = !KiroFailed(kiro.SKiro_Page_Read(libraryPage));
    for (int address = 0; address < PageStore::kPageBytes; ++address) {
        const std::int16_t v = kiro.SKiro_Get_Data(libraryPage, static_cast<std::int16_t>(address));
        // -1 is the library's "no byte"; any other answer that is not a byte is no byte either.
        const Cell cell = v >= 0 && v <= 0xFF ? Cell::byte(static_cast<std::uint8_t>(v)) : Cell::absent();
        store.setRead(page, address, cell);
    }
    return read;
}

}  // namespace

void ReadPageToGrid(Workstation& ws, int page, TransferView& view) {
    PageStore& store = ws.pageStore();
    store.clearPage(page);
    view.repaint();
    ReadPageInto(ws.link.library(), page, store);
}

std::optional<int> ReadPagesInto(Workstation& ws, const PageList& pages, PageStore& into) {
    const ModelFacts model = ReadModelFacts(ws, pages.TabCount());
    PageSelector selector(ws, model.hasSubPages);
    std::optional<int> failed;
    for (int tab = 0; tab < pages.TabCount() && !failed; ++tab) {
        const auto page = pages.pageOfTab(tab);
        if (!page) continue;
        selector.selectFor(*page);
        if (!ReadPageInto(ws.link.library(), *page, into)) failed = *page;
    }
    selector.selectNormal();
    return failed;
}

std::string PageWriteFailedText(int page, Language language) {
    return std::string(kCommunicationFailedText) + (language == Language::Japanese ? "\nページ " : "\nPage ") +
           PageIdText(page);
}

std::string PageWriteSummaryText(const std::vector<int>& written, const std::vector<int>& failed,
                                 Language language) {
    const std::string none = "-";
    const std::string done = written.empty() ? none : PageIdList(written);
    const std::string notDone = failed.empty() ? none : PageIdList(failed);
    if (language == Language::Japanese)
        return "書き込めなかったページがあります。\n書き込み済み: " + done + "\n書き込めず: " + notDone;
    return "Not every page was written.\nWritten: " + done + "\nNot written: " + notDone;
}

bool WritePageFromGrid(Workstation& ws, int page) {
    return WritePage(ws, page, ReadModelFacts(ws));
}

bool ReadPagesToScreen(Workstation& ws, PageList& pages, const TransferRequest& request, TransferView& view) {
    const ModelFacts model = ReadModelFacts(ws, pages.TabCount());
    PageSelector selector(ws, model.hasSubPages);
    bool ok = true;
    {
        TransferIndicator indicator(view, TransferView::kReadingArrow);
        switch (request.mode) {
            case TransferMode::OneByte: {
                const auto page = PageIdNumber(request.page);
                if (!page) break;
                selector.selectFor(*page);
                ok = ReadOneByte(ws, pages, *page, request.address);
                break;
            }
            case TransferMode::OnePage: {
                const auto page = pages.pageOfTab(pages.CurrentTab());
                if (!page) break;
                view.setProgressMaximum(2);
                ShowStatus(view, "Reading: " + pages.CurrentPageId());
                selector.selectFor(*page);
                view.setProgressValue(1);
                ReadPageToGrid(ws, *page, view);
                view.setProgressValue(2);
                break;
            }
            case TransferMode::AllPages: {
                for (int tab = 0; tab < pages.TabCount(); ++tab)
                    ws.pageStore().clearPage(*pages.pageOfTab(tab));
                int progress = 1;
                view.setProgressMaximum(model.pageCount);
                view.setProgressValue(progress);
                for (int tab = 0; tab < pages.TabCount(); ++tab) {
                    SelectTab(pages, tab, view);
                    ShowStatus(view, "Reading: " + pages.pageIdOfTab(tab));
                    const int page = *pages.pageOfTab(tab);
                    selector.selectFor(page);
                    view.repaint();
                    ReadPageToGrid(ws, page, view);
                    if (progress < model.pageCount) view.setProgressValue(++progress);
                }
                view.setStatusVisible(false);
                break;
            }
        }
    }
    selector.selectNormal();
    view.repaint();
    return ok;
}

bool WritePagesFromScreen(Workstation& ws, PageList& pages, const TransferRequest& request,
                          TransferView& view, VerifyReport* verify) {
    const ModelFacts model = ReadModelFacts(ws, pages.TabCount());
    PageSelector selector(ws, model.hasSubPages);
    bool ok = true;
    {
        TransferIndicator indicator(view, TransferView::kWritingArrow);
        selector.selectNormal();
        switch (request.mode) {
            case TransferMode::OneByte: {
                const auto page = PageIdNumber(request.page);
                if (!page) break;
                selector.selectFor(*page);
                ok = WriteOneByte(ws, *page, request.address, request.data, verify);
                break;
            }
            case TransferMode::OnePage: {
                const auto page = pages.pageOfTab(pages.CurrentTab());
                if (!page) break;
                selector.selectFor(*page);
                view.setProgressMaximum(2);
                view.setProgressValue(1);
                ok = WritePage(ws, *page, model, verify);
                view.setProgressValue(2);
                break;
            }
            case TransferMode::AllPages: {
                view.setProgressMaximum(model.pageCount);
                view.setProgressValue(1);
                view.setProgressVisible(true);
                std::vector<int> written, failed;
                for (int tab = 0; tab < pages.TabCount(); ++tab) {
                    SelectTab(pages, tab, view);
                    ShowStatus(view, "Writing: " + pages.pageIdOfTab(tab));
                    view.repaint();
                    const int page = *pages.pageOfTab(tab);
                    selector.selectFor(page);
                    (WritePage(ws, page, model, verify) ? written : failed).push_back(page);
                    view.setProgressValue(std::min(tab + 1, model.pageCount));
                }
                if (!failed.empty()) {
                    ok = false;
                    msgBox(ws.messages(), PageWriteSummaryText(written, failed, ws.language), MsgButtons::Ok,
                           MsgIcon::Critical, kVerifyFailedTitle);
                }
                break;
            }
        }
    }
    // Also after one page: a camcorder left on its sub pages would take the next write meant for
    // page A–F (from this screen or any other) into the sub page.
    selector.selectNormal();
    view.repaint();
    return ok;
}

}  // namespace tovme
