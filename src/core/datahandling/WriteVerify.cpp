/*
 * Reads back what was written and reports bytes that differ. VerifyPageWrite compares a whole page
 * read with the bytes sent; VerifyByteWrite checks one byte. Both reread a differing byte
 * kVerifyRereads times and drop it if any reread changes, so only stable differences become
 * WriteMismatch entries. VerifyRunWrite wraps VerifyByteWrite for the engines and reports to a
 * RunObserver. SafeWriteTick and SetSafeWriteTick keep the menu ticks in the ini file.
 * VerifyFailedText turns a VerifyReport into the message text.
 */
#include "core/datahandling/WriteVerify.h"

#include "core/datahandling/Cell.h"
#include "core/datahandling/PageId.h"
#include "core/link/KiroLibrary.h"
#include "core/shell/IniFile.h"
#include "core/shell/RunObserver.h"

#include <sstream>
#include <utility>
#include <vector>

namespace tovme {

// Appends without merging, so combined reports keep their order and any repeats.
void VerifyReport::add(const VerifyReport& other) {
    mismatches.insert(mismatches.end(), other.mismatches.begin(), other.mismatches.end());
    unreadPages.insert(unreadPages.end(), other.unreadPages.begin(), other.unreadPages.end());
}

VerifyReport VerifyPageWrite(KiroLibrary& kiro, int page, std::int16_t libraryPage, const SentPage& sent) {
    VerifyReport report;
    // A failed page read puts the page in unreadPages and compares no bytes.
    if (KiroFailed(kiro.SKiro_Page_Read(libraryPage))) {
        report.unreadPages.push_back(page);
        return report;
    }
    std::vector<std::pair<int, std::int16_t>> differing;  // address, value read
    for (int address = 0; address < 256; ++address) {
        const std::int16_t written = sent[static_cast<std::size_t>(address)];
        // Entries outside 0..FF, kiro::kNoByte among them, were not sent and are not compared.
        if (written < 0 || written > 0xFF) continue;
        const std::int16_t read = kiro.SKiro_Get_Data(libraryPage, static_cast<std::int16_t>(address));
        if (read == kiro::kNoByte) continue;  // the camcorder does not have it
        if (read != written) differing.emplace_back(address, read);
    }
    // Live bytes show by changing between reads.
    for (int n = 0; n < kVerifyRereads && !differing.empty(); ++n) {
        if (KiroFailed(kiro.SKiro_Page_Read(libraryPage))) break;
        std::erase_if(differing, [&](const auto& d) {
            return kiro.SKiro_Get_Data(libraryPage, static_cast<std::int16_t>(d.first)) != d.second;
        });
    }
    for (const auto& [address, read] : differing) {
        WriteMismatch mismatch{
            page, address, static_cast<std::uint8_t>(sent[static_cast<std::size_t>(address)]), std::nullopt};
        // A read value outside a byte leaves `read` empty.
        if (read >= 0 && read <= 0xFF) mismatch.read = static_cast<std::uint8_t>(read);
        report.mismatches.push_back(mismatch);
    }
    return report;
}

std::optional<WriteMismatch> VerifyByteWrite(KiroLibrary& kiro, int page, std::int16_t libraryPage,
                                             int address, std::uint8_t written) {
    const auto readBack = [&] { return kiro.SKiro_Read(libraryPage, static_cast<std::int16_t>(address)); };
    const std::int16_t read = readBack();
    // Any value above 999 counts as no byte. A negative value falls through and becomes a mismatch
    // without a read value.
    if (read > 999) return std::nullopt;  // no byte delivered: the camcorder does not have it
    if (read == written) return std::nullopt;
    // One differing reread marks the byte live. Only a value that reads the same all
    // kVerifyRereads times is returned as a mismatch.
    for (int n = 0; n < kVerifyRereads; ++n)
        if (readBack() != read) return std::nullopt;  // a live byte
    WriteMismatch mismatch{page, address, written, std::nullopt};
    if (read >= 0 && read <= 0xFF) mismatch.read = static_cast<std::uint8_t>(read);
    return mismatch;
}

bool SafeWriteTick(const Installation& installation, const char* key) {
    // Only the value "0" switches a tick off; any other value counts as on.
    return ReadIniValue(kSafeWriteSection, key, installation.iniFile()) != "0";
}

void SetSafeWriteTick(const Installation& installation, const char* key, bool on) {
    WriteIniValue(kSafeWriteSection, key, installation.iniFile(), on ? "1" : "0");
}

void VerifyRunWrite(const Installation& installation, KiroLibrary& kiro, RunObserver& observer,
                    std::int16_t page, std::int16_t address, std::int16_t written) {
    // An out-of-range value is not checked, and the settings are not read at all.
    if (written < 0 || written > 0xFF) return;
    VerifyRunWrite(SafeWriteTick(installation, kVerifyKey), kiro, observer, page, address, written);
}

void VerifyRunWrite(bool verify, KiroLibrary& kiro, RunObserver& observer, std::int16_t page,
                    std::int16_t address, std::int16_t written) {
    if (!verify || written < 0 || written > 0xFF) return;
    // The library page stands for the store page too. The observer gets -1 when there was no read
    // value.
    if (const auto mismatch = VerifyByteWrite(kiro, page, page, address, static_cast<std::uint8_t>(written)))
        observer.verifyFailed({page, address, written, mismatch->read ? int(*mismatch->read) : -1});
}

std::string VerifyFailedText(const VerifyReport& report, Language language) {
    const bool japanese = language == Language::Japanese;
    std::ostringstream out;
    out << (japanese ? "書き込んだデータを読み戻すと一致しません。" : "Data Write Verify Failed.") << "\n";
    // Listing stops at kVerifyListed. With 7 mismatches, 5 are listed, then "... and 2 more (7 in
    // all)".
    std::size_t listed = 0;
    for (const auto& m : report.mismatches) {
        if (listed == kVerifyListed) break;
        const std::string read = m.read ? ByteText(*m.read) : "--";
        if (japanese)
            out << "\nページ " << PageIdText(m.page) << "  アドレス "
                << ByteText(static_cast<std::uint8_t>(m.address)) << "  書込 " << ByteText(m.written)
                << "  読出 " << read;
        else
            out << "\nPage " << PageIdText(m.page) << "  Address "
                << ByteText(static_cast<std::uint8_t>(m.address)) << "  Written " << ByteText(m.written)
                << "  Read " << read;
        ++listed;
    }
    if (report.mismatches.size() > listed) {
        const std::size_t more = report.mismatches.size() - listed;
        if (japanese)
            out << "\n他 " << more << " 件（計 " << report.mismatches.size() << " 件）";
        else
            out << "\n... and " << more << " more (" << report.mismatches.size() << " in all)";
    }
    // Unread pages are listed in full after the mismatches, with no limit.
    for (int page : report.unreadPages) {
        if (japanese)
            out << "\nページ " << PageIdText(page) << " を読み戻せませんでした。";
        else
            out << "\nPage " << PageIdText(page) << " could not be read back.";
    }
    return out.str();
}

}  // namespace tovme
