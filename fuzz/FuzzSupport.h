#pragma once

#include "core/shell/Messages.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovme::fuzz {

// Answers every box with its default button and cancels every input box, as a technician who
// only clicks OK would; the texts are built, so their formatting runs too.
class SilentMessages final : public Messages {
public:
    int show(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;
};

// A folder of this process under /dev/shm (else the temporary folder), removed at exit.
const std::filesystem::path& ScratchFolder();

// Writes the bytes as `name` in the scratch folder and gives its path: the readers are driven
// through the files they open, as the workstation drives them.
std::filesystem::path WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tovme::fuzz
