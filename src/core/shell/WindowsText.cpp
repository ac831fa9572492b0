/*
 * Converts text bytes to UTF-8. Input that IsValidUtf8 accepts passes through with any byte-order
 * mark removed. Everything else goes through an iconv CP932-to-UTF-8 descriptor, which Converter
 * holds for one conversion. ReadWindowsText applies the same rule to a whole file.
 */
#include "core/shell/WindowsText.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/Utf8.h"

#include <cerrno>
#include <iconv.h>
#include <system_error>

namespace tovme {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// One iconv conversion descriptor for the duration of a conversion.
class Converter {
public:
    // iconv_open reports failure as (iconv_t)-1; ok() tests for it, and the destructor then does
    // not close the descriptor.
    Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

std::string fromCp932(std::string_view bytes) {
    Converter converter;
    if (!converter.ok()) {
        // Without the code page, keep what is plain ASCII and mark the rest.
        std::string text;
        for (char c : bytes) text += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string(kReplacement);
        return text;
    }
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    // iconv takes a non-const input pointer but only advances it; the bytes themselves are not
    // written.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        text.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done != static_cast<std::size_t>(-1)) continue;
        // E2BIG means the 1024-byte buffer filled up. Its contents are already appended, so the
        // next round starts again with an empty buffer.
        if (errno == E2BIG) continue;
        // EILSEQ, or EINVAL for a lead byte at the very end: one byte becomes U+FFFD.
        text += kReplacement;
        ++in;
        --inLeft;
        // Resets the descriptor's shift state after the skipped byte, so decoding restarts
        // cleanly.
        iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return text;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Char c = DecodeUtf8At(bytes, pos);
        if (!c.valid) return false;
        pos += c.length;
    }
    return true;
}

std::string WindowsTextToUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        // The mark is stripped only from valid UTF-8; an empty input is valid and yields an empty
        // text.
        if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
        return std::string(bytes);
    }
    return fromCp932(bytes);
}

std::optional<std::string> ReadWindowsText(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return WindowsTextToUtf8(*bytes);
}

}  // namespace tovme
