#pragma once

#include <filesystem>
#include <string>

namespace tovme {

class Clock;
class Messages;
class NotSupportedWarning;
class PageList;
class PageStore;

struct PageListLoad {
    bool found = false;         // the configuration file could be read
    std::string model;          // its model name (the No1 item)
    bool pagesLeftOut = false;  // it lists more than 16 pages: the first 16 have tabs
};

// Builds the page list of a model from its configuration file: one tab per listed page in list
// order, the write-permission ranges and, when the file has a sub-page record, the sub-page
// register (a file without one leaves the register as it was). A file that cannot be read leaves
// no tabs and shows the not-supported warning (once per burst of model changes).
PageListLoad LoadPageList(const std::filesystem::path& cfgPath, PageList& pages, PageStore& store,
                          NotSupportedWarning& warning, Messages& messages, const Clock& clock);

}  // namespace tovme
