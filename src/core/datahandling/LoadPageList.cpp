#include "core/datahandling/LoadPageList.h"

#include "core/datahandling/Cell.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/model/ModelConfig.h"

#include <algorithm>
#include <cstdint>

namespace tovme {

PageListLoad LoadPageList(const std::filesystem::path& cfgPath, PageList& pages, PageStore& store,
                          NotSupportedWarning& warning, Messages& messages, const Clock& clock) {
    PageListLoad load;
    // Tabs of an earlier model never stay behind, also while the warning is held back.
    pages.clear();
    const ModelConfigRead read = ReadModelConfig(cfgPath);
    if (read.status != ModelConfigRead::Status::Read) {
        warning.show(messages, clock);
        return load;
    }
    const ModelConfig& config = read.config;
    load.found = true;
    load.model = config.model;
    for (const auto& id : config.pageIds) pages.addPage(id);
    load.pagesLeftOut = std::any_of(read.problems.begin(), read.problems.end(), [](const ConfigProblem& p) {
        return p.kind == ConfigProblemKind::TooManyPages;
    });

    // A range line names its page by the character before the colon: "0A", "A" and "1A" all
    // mean page A.
    WriteRangeTable& ranges = store.writeRanges();
    for (auto& list : ranges) list.clear();
    for (const auto& line : config.rangeLines) {
        const int page = line.id.empty() ? -1 : HexDigitValue(line.id.back());
        if (page >= 0) ranges[static_cast<std::size_t>(page)] = line.ranges;
    }

    if (config.subPage) {
        SubPageRegister& reg = store.subPage();
        reg.kaSubPageName = static_cast<std::int16_t>(config.subPage->page);
        reg.kaSubPageAddr = static_cast<std::int16_t>(config.subPage->address);
        reg.kaSubPageData = static_cast<std::int16_t>(config.subPage->subPageData);
        reg.kaSubPageNormalMode = static_cast<std::int16_t>(config.subPage->normalData);
    }
    return load;
}

}  // namespace tovme
