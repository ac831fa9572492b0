#include "core/datahandling/PageStore.h"

#include <algorithm>
#include <stdexcept>

namespace tovme {

PageStore::PageStore() : values_(kPages * kPageBytes), references_(kPages * kPageBytes) {}

std::size_t PageStore::index(int page, int address) {
    if (page < 0 || page >= kPages || address < 0 || address >= kPageBytes)
        throw std::out_of_range("page store: page " + std::to_string(page) + ", address " +
                                std::to_string(address));
    return static_cast<std::size_t>(page) * kPageBytes + static_cast<std::size_t>(address);
}

Cell PageStore::value(int page, int address) const {
    return values_[index(page, address)];
}

Cell PageStore::reference(int page, int address) const {
    return references_[index(page, address)];
}

bool PageStore::edited(int page, int address) const {
    return edited_[index(page, address)];
}

void PageStore::setValue(int page, int address, Cell cell) {
    values_[index(page, address)] = cell;
}

void PageStore::setReference(int page, int address, Cell cell) {
    references_[index(page, address)] = cell;
}

void PageStore::setRead(int page, int address, Cell cell) {
    const std::size_t i = index(page, address);
    values_[i] = cell;
    references_[i] = cell;
    edited_[i] = false;
}

bool PageStore::commitTyped(int page, int address, std::string_view text) {
    const std::size_t i = index(page, address);
    // A lower-case "xx" is what a read put into the box, never a typed entry.
    if (text.size() != 2 || text == "xx") return false;
    const auto cell = Cell::fromText(text);
    if (!cell) return false;
    if (*cell != values_[i]) {
        values_[i] = *cell;
        edited_[i] = true;
    }
    return true;
}

void PageStore::restore(int page, int address) {
    const std::size_t i = index(page, address);
    values_[i] = references_[i];
    edited_[i] = false;
}

bool PageStore::pageEmpty(int page) const {
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(index(page, 0));
    return std::all_of(first, first + kPageBytes, [](const Cell& cell) { return cell.isEmpty(); });
}

void PageStore::clearPage(int page) {
    const std::size_t first = index(page, 0);
    for (std::size_t i = first; i < first + kPageBytes; ++i) {
        values_[i] = Cell();
        references_[i] = Cell();
        edited_[i] = false;
    }
}

void PageStore::clearAll() {
    std::fill(values_.begin(), values_.end(), Cell());
    std::fill(references_.begin(), references_.end(), Cell());
    edited_.reset();
}

void PageStore::clearEditedMarks() {
    edited_.reset();
}

}  // namespace tovme
