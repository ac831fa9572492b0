/*
 * Holds the value, the reference and an edited mark for each of 256 pages of 256 cells. A page's
 * two arrays are allocated only on its first write through made(), while reads of a page never
 * made answer an empty Cell through find(). Each public call first validates page and address
 * through index(), which throws std::out_of_range and also gives the cell's bit position in
 * edited_. setRead and restore clear the mark, and commitTyped sets it only when the stored value
 * changes.
 */
#include "core/datahandling/PageStore.h"

#include <algorithm>
#include <stdexcept>

namespace tovme {

PageStore::PageStore() = default;

// A deep copy: each held page is cloned into a new Page and a null slot stays null, so the copy
// shares no page with the original.
PageStore::Pages& PageStore::Pages::operator=(const Pages& other) {
    if (this == &other) return *this;
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = other.held[i] ? std::make_unique<Page>(*other.held[i]) : nullptr;
    return *this;
}

std::size_t PageStore::index(int page, int address) {
    if (page < 0 || page >= kPages || address < 0 || address >= kPageBytes)
        throw std::out_of_range("page store: page " + std::to_string(page) + ", address " +
                                std::to_string(address));
    // Row-major position: page 2, address 0x10 gives 2 * 256 + 16 = 528.
    return static_cast<std::size_t>(page) * kPageBytes + static_cast<std::size_t>(address);
}

// Indexes held unchecked, so every caller validates the page with check or index first.
PageStore::Page& PageStore::made(int page) {
    auto& slot = pages_.held[static_cast<std::size_t>(page)];
    if (!slot) slot = std::make_unique<Page>();
    return *slot;
}

Cell PageStore::value(int page, int address) const {
    check(page, address);
    const Page* p = find(page);
    return p ? p->values[static_cast<std::size_t>(address)] : Cell();
}

Cell PageStore::reference(int page, int address) const {
    check(page, address);
    const Page* p = find(page);
    return p ? p->references[static_cast<std::size_t>(address)] : Cell();
}

bool PageStore::edited(int page, int address) const {
    return edited_[index(page, address)];
}

void PageStore::setValue(int page, int address, Cell cell) {
    check(page, address);
    made(page).values[static_cast<std::size_t>(address)] = cell;
}

void PageStore::setReference(int page, int address, Cell cell) {
    check(page, address);
    made(page).references[static_cast<std::size_t>(address)] = cell;
}

void PageStore::setRead(int page, int address, Cell cell) {
    // The index is taken before made() so that an out-of-range page throws before any slot is
    // touched.
    const std::size_t i = index(page, address);
    Page& p = made(page);
    p.values[static_cast<std::size_t>(address)] = cell;
    p.references[static_cast<std::size_t>(address)] = cell;
    edited_[i] = false;
}

bool PageStore::commitTyped(int page, int address, std::string_view text) {
    const std::size_t i = index(page, address);
    // A lower-case "xx" is what a read put into the box, never a typed entry.
    if (text.size() != 2 || text == "xx") return false;
    const auto cell = Cell::fromText(text);
    if (!cell) return false;
    // An equal value returns true without touching the mark, so a cell already edited stays
    // marked.
    if (*cell != value(page, address)) {
        made(page).values[static_cast<std::size_t>(address)] = *cell;
        edited_[i] = true;
    }
    return true;
}

void PageStore::restore(int page, int address) {
    const std::size_t i = index(page, address);
    // A page never made has no reference to copy; its values stay empty and only the mark is
    // cleared.
    if (Page* p = pages_.held[static_cast<std::size_t>(page)].get())
        p->values[static_cast<std::size_t>(address)] = p->references[static_cast<std::size_t>(address)];
    edited_[i] = false;
}

bool PageStore::pageEmpty(int page) const {
    check(page, 0);
    const Page* p = find(page);
    // Only values count; references are ignored.
    return !p || std::all_of(p->values.begin(), p->values.end(), [](const Cell& cell) { return cell.isEmpty(); });
}

void PageStore::clearPage(int page) {
    const std::size_t first = index(page, 0);
    pages_.held[static_cast<std::size_t>(page)].reset();
    // first is page * 256, so exactly that page's 256 bits are cleared.
    for (std::size_t i = first; i < first + kPageBytes; ++i) edited_[i] = false;
}

void PageStore::clearAll() {
    for (auto& page : pages_.held) page.reset();
    edited_.reset();
}

void PageStore::clearEditedMarks() {
    edited_.reset();
}

}  // namespace tovme
