#pragma once

#include "core/datahandling/Cell.h"
#include "core/model/ModelConfig.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The register that switches the camcorder between its pages and its sub pages.
struct SubPageRegister {
    std::int16_t kaSubPageName = 0;        // page of the register
    std::int16_t kaSubPageAddr = 0;        // its address
    std::int16_t kaSubPageData = 0;        // value that selects the sub pages
    std::int16_t kaSubPageNormalMode = 0;  // value that returns to the normal pages
    bool operator==(const SubPageRegister&) const = default;
};

// The write-permission ranges of pages 0–F as the configuration gives them; the count of a page
// is the size of its list. Reading and writing pages do not consult them.
using WriteRangeTable = std::array<std::vector<AddressRange>, 16>;

// The in-memory picture of the camcorder's adjustment memory, kept for the whole run: for every
// page 0–255 (sub pages at page + 0x10) and address 0–255 the current value, the reference (the
// value last read from the camcorder or loaded from a file, for Restore) and whether the
// technician changed the cell by typing (the grids show such cells in yellow). A page takes memory
// once something is put into it: a camcorder fills a few of the 256, and a start fills none.
class PageStore {
public:
    static constexpr int kPages = 256;
    static constexpr int kPageBytes = 256;

    PageStore();

    // Page and address must lie in 0–255; std::out_of_range otherwise.
    Cell value(int page, int address) const;
    Cell reference(int page, int address) const;
    bool edited(int page, int address) const;

    void setValue(int page, int address, Cell cell);
    void setReference(int page, int address, Cell cell);
    // A byte read from the camcorder or loaded from a file: value and reference, normal background.
    void setRead(int page, int address, Cell cell);

    // A two-character entry typed into the Data box. A different value is stored and marks the cell
    // edited; the value already stored leaves the mark as it was. "XX" (Enter on "XX" or "-1") is
    // stored as a byte the camcorder did not deliver. Returns false, changing nothing, for "xx" and
    // for anything that is not two characters of a cell text.
    bool commitTyped(int page, int address, std::string_view text);

    // The reference back into the value; the edited mark goes.
    void restore(int page, int address);

    // True when no address of the page holds a value.
    bool pageEmpty(int page) const;
    // Value, reference and edited marks of one page, or of every page, emptied.
    void clearPage(int page);
    void clearAll();
    // Every edited mark removed (the grids were cleared).
    void clearEditedMarks();

    // The name of the last camcorder data file chosen or loaded.
    const std::string& SerialNo() const { return serialNo_; }
    void setSerialNo(std::string name) { serialNo_ = std::move(name); }

    SubPageRegister& subPage() { return subPage_; }
    const SubPageRegister& subPage() const { return subPage_; }
    WriteRangeTable& writeRanges() { return writeRanges_; }
    const WriteRangeTable& writeRanges() const { return writeRanges_; }

private:
    struct Page {
        std::array<Cell, kPageBytes> values;      // every cell empty until set
        std::array<Cell, kPageBytes> references;
    };
    // The pages made so far; a copy of the store copies them.
    struct Pages {
        std::array<std::unique_ptr<Page>, kPages> held;
        Pages() = default;
        Pages(const Pages& other) { *this = other; }
        Pages& operator=(const Pages& other);
        Pages(Pages&&) noexcept = default;
        Pages& operator=(Pages&&) noexcept = default;
        ~Pages() = default;
    };

    // The cell's place among all cells (for the edited marks); std::out_of_range outside.
    static std::size_t index(int page, int address);
    static void check(int page, int address) { index(page, address); }
    // The page, or null while nothing was ever put into it (all its cells empty).
    const Page* find(int page) const { return pages_.held[static_cast<std::size_t>(page)].get(); }
    Page& made(int page);

    Pages pages_;
    std::bitset<kPages * kPageBytes> edited_;
    std::string serialNo_;
    SubPageRegister subPage_;
    WriteRangeTable writeRanges_;
};

}  // namespace tovme
