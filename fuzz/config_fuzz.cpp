// The model configuration file (.cfg), read as model selection and data handling read it.
#include "FuzzSupport.h"

#include "core/model/ModelConfig.h"

#include <cstdlib>

using namespace tovme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::WriteScratchFile("model.cfg", data, size);
    CheckConfigFormat(path);
    const ModelConfigRead read = ReadModelConfig(path);
    // What the file holds is read alike from the disk and from its text.
    if (read.status == ModelConfigRead::Status::Read) {
        const ModelConfigRead parsed = ParseModelConfig(fuzz::Bytes(data, size));
        if (!(parsed.config == read.config) || parsed.problems != read.problems) std::abort();
    }
    for (const std::string& id : read.config.pageIds) {
        const int box = PageBoxIndex(id);
        if (box >= 0 && PageBoxId(box).empty()) std::abort();
    }
    // The model setting editor writes back what it read.
    if (CheckWritable(read.config) == ConfigWriteResult::Written) ParseModelConfig(FormatModelConfig(read.config));
    return 0;
}
