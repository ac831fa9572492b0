/*
 * Lays out the data handling screen's pages in use as print documents, two pages per sheet,
 * through clsflexprint, and builds the request that gathers the screen's pages, the stored paper
 * and the current time. PrintPages walks the tabs in pairs, giving each sheet a title, header,
 * both grids and a footer, and EndDoc closes the sheet.
 */
#include "core/printing/PagePrint.h"

#include "core/datahandling/DataHandlingScreen.h"
#include "core/datahandling/PageList.h"
#include "core/printing/PaperSetting.h"
#include "core/printing/clsflexprint.h"
#include "core/shell/Workstation.h"

#include <cstdio>

namespace tovme {

std::string DateText(const LocalDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

std::string TimeText(const LocalDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

std::vector<PrintDocument> PrintPages(const PagePrintRequest& request) {
    if (!request.pages || !request.store) return {};
    const PageList& pages = *request.pages;
    const int n = pages.TabCount();
    if (n == 0) return {};
    // Rounds up: 5 tabs give 3 sheets (tabs 0–1, 2–3 and 4), so the footers read "1/3" to "3/3".
    const int sheets = (n + 1) / 2;
    const PaperChoice paper = PaperFor(request.paperSetting);
    const int f = paper.fontSize;

    clsflexprint printer;
    printer.col = 16;
    printer.row = 16;
    GridText grid;
    // Sets font f for the caption, then f - 1 for the grid; the reset is needed because the tab
    // before left the size at f - 1. The grid lives outside the lambda, so the printer's pointer
    // to it refers to a live object.
    const auto printTab = [&](int tab) {
        printer.FontSize = static_cast<std::int16_t>(f);
        printer.SubTitle(pages.caption(tab));
        grid = PageGridText(*request.store, *pages.pageOfTab(tab));
        printer.MsFlexGrid = &grid;
        printer.FontSize = static_cast<std::int16_t>(f - 1);
        printer.PrintPage();
    };
    for (int k = 0; k <= n - 1; k += 2) {
        printer.setPaper(paper.paper);
        printer.setZoom(kPrintZoomPercent);
        printer.TitleText = "ModelName  : " + request.model + " - " + request.destination;
        printer.PageText = std::to_string(k / 2 + 1) + "/" + std::to_string(sheets) + std::string(13, ' ') +
                           DateText(request.now) + " " + TimeText(request.now);
        printer.FontName = kPrintFontName;
        printer.FontSize = static_cast<std::int16_t>(f);
        printer.PrintHeder();
        printer.LineSpace();
        printer.LineSpace();
        printTab(k);
        for (int i = 0; i < 4; ++i) printer.LineSpace();
        // An odd tab count leaves the last sheet with one tab.
        if (k + 1 <= n - 1) printTab(k + 1);
        printer.FontSize = static_cast<std::int16_t>(f);
        printer.PrintFooder();
        printer.EndDoc();
    }
    return printer.sheets();
}

PagePrintRequest ScreenPrintRequest(const DataHandlingScreen& screen, Workstation& ws) {
    PagePrintRequest request;
    request.model = screen.model();
    request.destination = screen.destination();
    // The request holds the screen's page list and store by address, so it must not be used once
    // the screen is gone.
    request.pages = &screen.pages();
    request.store = &screen.store();
    request.paperSetting = ReadPaperSetting(ws.installation().iniFile());
    request.now = ws.clock().localNow();
    return request;
}

}  // namespace tovme
