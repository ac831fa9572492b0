#pragma once

#include "core/datahandling/GridCursor.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The pages of the current model in display order, one tab each (captions "Pg:0" … "Pg:1A"),
// the selected tab and the cursor of every page grid. There are 16 tabs; the tab index and the
// page are different things (pages 0, 1 and 5 sit on tabs 0, 1 and 2).
class PageList {
public:
    static constexpr int kMaxTabs = 16;

    // Adds a tab for a page identifier as the configuration lists it ("05", "0A", "1A", or "5"):
    // a leading "0" of a two-character identifier is dropped. Refused (false, nothing added) when
    // all 16 tabs are taken or the identifier is not a page 0–F or sub page 10–1F.
    bool addPage(std::string_view id);
    // No tabs; tab 0 selected.
    void clear();

    int TabCount() const { return static_cast<int>(ids_.size()); }
    // "Pg:" + identifier; empty for a tab not in use.
    std::string caption(int tab) const;
    // The identifier behind the colon of the caption; empty for a tab not in use.
    std::string pageIdOfTab(int tab) const;
    // The store page of a tab ("1A" → 26); none for a tab not in use.
    std::optional<int> pageOfTab(int tab) const;

    int CurrentTab() const { return currentTab_; }
    // Selects a tab in use; any other index is ignored.
    void setCurrentTab(int tab);
    // The identifier of the selected tab; empty when no tab is in use.
    std::string CurrentPageId() const { return pageIdOfTab(currentTab_); }
    // Selects the last tab whose caption ends in `text` ("A" finds "Pg:1A" after "Pg:A"); a
    // two-character text never matches. False, selection unchanged, when nothing matches.
    bool SelectTabByPage(std::string_view text);

    // The cursor of grid 0–15 (row 1, column 1 at the start).
    GridCell cursor(int grid) const;
    void setCursor(int grid, GridCell cell);
    // Sets the cursor of the grid of the selected tab.
    void SetGridCursor(int col, int row);
    // Every grid's cursor back to row 1, column 1.
    void resetCursors();

private:
    std::vector<std::string> ids_;
    int currentTab_ = 0;
    std::array<GridCell, kMaxTabs> cursors_{};
};

}  // namespace tovme
