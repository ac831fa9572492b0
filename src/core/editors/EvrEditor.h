#pragma once

#include "core/datahandling/DataFile.h"
#include "core/datahandling/GridCursor.h"
#include "core/shell/Workstation.h"

#include <array>
#include <bitset>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

class PageStore;
class ProgressSink;

// The EVR editor without its window (ECyo_FrmDchkStart): 16 pages of the shared page store as
// 16 tabs of grids, typed into cell by cell, loaded from and saved to standard data files. Tab n
// shows page n. The grids show what was typed or loaded while the editor is open; the store keeps
// every committed byte, and a save writes the store.
class EvrEditor {
public:
    static constexpr int kTabs = 16;

    explicit EvrEditor(Workstation& ws);

    // Open: the current model name, all 16 tabs shown, every cursor at row 1, column 1, tab 0.
    // The store is not cleared.
    void Open();

    const std::string& TxtTitle() const { return title_; }
    // The selected tab, which is also the current page.
    int currentPage() const { return current_; }
    bool tabShown(int page) const { return shown_.test(static_cast<std::size_t>(page)); }
    std::bitset<kTabs> shownTabs() const { return shown_; }
    GridCell cursor(int page) const { return cursors_[static_cast<std::size_t>(page)]; }
    // What a grid cell shows and whether it is yellow.
    const std::string& cellText(int page, int address) const;
    bool cellMarked(int page, int address) const;

    // A key going down on a grid, as a key code (the character keys by their upper-case letter,
    // Enter 13, Backspace 8, Space 32, the numeric keypad 0x60–0x69). True when it acted on a cell.
    bool KeyDown(int keyCode);
    // The technician moved the cursor of a grid to `cell`: the last edited cell is completed as by
    // Enter, then the cursor is at `cell` and its tab selected.
    void SelectionChanged(int page, GridCell cell);
    // A tab clicked.
    void TabClick(int page);
    // CmdPageSet(n): shows a hidden tab (and selects it), hides a shown one unless it is the last.
    void PageButton(int page);

    // Load File with the chosen file: grids cleared, the file into the store, its pages 0–F into
    // the grids.
    LoadOutcome Load(const std::filesystem::path& file, ProgressSink* progress);
    // Save File into `folder` under the chosen file title: every shown page's block, "@" for the
    // hidden ones.
    bool Save(const std::filesystem::path& folder, std::string_view title, ProgressSink* progress);

private:
    struct Edited {
        int page;
        GridCell cell;
    };
    std::string& text(int page, int address);
    void commit(int page, int address);
    void pad(int page, int address);
    void nextCell(int page);

    Workstation& ws_;
    PageStore& store_;
    std::string title_;
    int current_ = 0;
    std::bitset<kTabs> shown_;
    std::array<GridCell, kTabs> cursors_{};
    std::array<std::array<std::string, 256>, kTabs> cells_{};
    std::array<std::bitset<256>, kTabs> marked_{};
    std::optional<Edited> lastEdited_;
};

}  // namespace tovme
