/*
 * A typed googletest suite stating what a KiroLibrary must do, run against whatever library() the
 * Bench type returns. The bench supplies the port, a scratch byte that tests may change, and
 * optionally an address with no byte. It also supplies the write-enable entries and an optional
 * sub-page register with a probe address. Tests open the link first and set the write-enable bytes
 * before writing; most of them clear those bytes again at the end. Results are judged with
 * KiroFailed and KiroReadFailed rather than exact codes, except where the contract names a value
 * such as 0, kNoByte or a result above 999.
 */
#pragma once

// The contract every KiroLibrary must keep: the routines, their argument orders and the results
// the workstation relies on. Instantiate it once per implementation with a bench type (see
// SimulatedBench.h for what a bench provides).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/link/KiroLibrary.h"

namespace tovme::test {

template <class Bench>
class KiroContract : public ::testing::Test {
protected:
    // Every call goes through the bench, so the same test bodies check whichever implementation
    // the bench wraps.
    KiroLibrary& kiro() { return bench.library(); }

    // An ASSERT inside a void helper returns only from the helper. A test that calls open() goes
    // on after a failed open, and its later checks fail instead.
    void open() { ASSERT_EQ(kiro().Kiro_Open(bench.port), 0); }

    // Writes each entry's data when on is true and 0 when it is false. Any negative result fails
    // the test, but the loop goes on to the next entry only through the assertion's early return.
    void enableWrites(bool on) {
        for (const auto& entry : bench.writeEnable)
            ASSERT_GE(kiro().SKiro_Write(static_cast<std::int16_t>(entry.page),
                                         static_cast<std::int16_t>(entry.address),
                                         static_cast<std::int16_t>(on ? entry.data : 0)),
                      0);
    }

    // Dereferences bench.subPage unchecked, so it may only be called after a test has skipped when
    // the bench has no sub-page register. SKiro_Set stages the register value and SKiro_Store
    // commits it.
    void selectSubPages(bool on) {
        const auto& reg = *bench.subPage;
        ASSERT_GE(
            kiro().SKiro_Set(static_cast<std::int16_t>(reg.page), static_cast<std::int16_t>(reg.address),
                             static_cast<std::int16_t>(on ? reg.subData : reg.normalData)),
            0);
        ASSERT_GE(kiro().SKiro_Store(), 0);
    }

    Bench bench;
};

// The tests name the scratch byte's page and address as two variables rather than a structured
// binding: their lambdas capture them, which clang 14 does not allow for a binding.

TYPED_TEST_SUITE_P(KiroContract);

TYPED_TEST_P(KiroContract, NothingAnswersBeforeOpenAndAfterClose) {
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    // One call per kind of routine: byte read, byte write, page read, page write, direct page,
    // version and key command. Each one must fail on a closed link.
    const std::vector<std::function<std::int16_t()>> calls = {
        [&] { return kiro.SKiro_Read(page, address); },    [&] { return kiro.SKiro_Write(page, address, 1); },
        [&] { return kiro.SKiro_Page_Read(page); },        [&] { return kiro.SKiro_PWrite(page); },
        [&] { return kiro.SKiro_Direct_Page_Set(page); },  [&] { return kiro.SKiro_Version(); },
        [&] { return kiro.NKiro_Cmd_Start(40, 1, 0, 0); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_TRUE(KiroFailed(calls[i]())) << "call " << i;

    ASSERT_EQ(kiro.Kiro_Open(this->bench.port), 0);
    // Opening twice must not fail. Then one Kiro_Close must still close the link, as the loop
    // after it requires.
    EXPECT_EQ(kiro.Kiro_Open(this->bench.port), 0) << "a second open without close is accepted";
    EXPECT_FALSE(KiroReadFailed(kiro.SKiro_Read(page, address)));
    kiro.Kiro_Close();
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_TRUE(KiroFailed(calls[i]())) << "call " << i;
}

TYPED_TEST_P(KiroContract, ReadGivesTheByteAndTheGettersReportIt) {
    this->open();
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    // A successful read is a plain byte, 0 to 255. The getters below must then repeat this read's
    // page, address and byte without calling the unit again.
    const std::int16_t value = kiro.SKiro_Read(page, address);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 255);
    EXPECT_EQ(kiro.SKiro_Get_Page(), page);
    EXPECT_EQ(kiro.SKiro_Get_Address(), address);
    EXPECT_EQ(kiro.SKiro_Get_Byte(), value);
    EXPECT_EQ(kiro.SKiro_Get_Byte(), value) << "asking again gives the same byte";

    // absent is optional: benches without an address lacking a byte skip this part.
    if (const auto absent = this->bench.absent) {
        const std::int16_t none = kiro.SKiro_Read(absent->first, absent->second);
        EXPECT_GT(none, 999) << "no byte delivered is a result above 999, not a failure code";
        EXPECT_EQ(kiro.SKiro_Get_Page(), absent->first);
        EXPECT_EQ(kiro.SKiro_Get_Address(), absent->second);
        // kNoByte is the same marker PageReadAgreesWithByteReads expects in the page buffer for
        // such an address.
        EXPECT_EQ(kiro.SKiro_Get_Byte(), kiro::kNoByte);
    }
}

TYPED_TEST_P(KiroContract, ArgumentsOutOfRangeFail) {
    this->open();
    // Writes are enabled first, so each failure below can only come from the out-of-range
    // argument. Pages run 0 to 15, addresses and buffer indexes 0 to 255, and data 0 to 255.
    this->enableWrites(true);
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    const std::vector<std::pair<std::string, std::function<std::int16_t()>>> calls = {
        {"read page 16", [&] { return kiro.SKiro_Read(16, address); }},
        {"read page -1", [&] { return kiro.SKiro_Read(-1, address); }},
        {"read address 256", [&] { return kiro.SKiro_Read(page, 256); }},
        {"write data 256", [&] { return kiro.SKiro_Write(page, address, 256); }},
        {"write data -1", [&] { return kiro.SKiro_Write(page, address, -1); }},
        {"set data 300", [&] { return kiro.SKiro_Set(page, address, 300); }},
        {"set-data data -2", [&] { return kiro.SKiro_Set_Data(page, 0, -2); }},
        {"set-data index 256", [&] { return kiro.SKiro_Set_Data(page, 256, 0); }},
        {"page read 16", [&] { return kiro.SKiro_Page_Read(16); }},
        {"direct page 16", [&] { return kiro.SKiro_Direct_Page_Set(16); }},
    };
    for (const auto& [name, call] : calls) EXPECT_TRUE(KiroFailed(call())) << name;
}

TYPED_TEST_P(KiroContract, EveryWriteRoutineChangesTheByte) {
    this->open();
    this->enableWrites(true);
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    const std::vector<std::pair<std::string, std::function<std::int16_t(std::int16_t)>>> writes = {
        {"SKiro_Write", [&](std::int16_t v) { return kiro.SKiro_Write(page, address, v); }},
        {"SKiro_Write_Only", [&](std::int16_t v) { return kiro.SKiro_Write_Only(page, address, v); }},
        {"SKiro_Set + SKiro_Store",
         [&](std::int16_t v) {
             const std::int16_t r = kiro.SKiro_Set(page, address, v);
             // A refused SKiro_Set is returned as its own result, and Store is not called.
             return KiroFailed(r) ? r : kiro.SKiro_Store();
         }},
    };
    // The values are 0x5A, then 0x6B, then 0x7C, each different from the last. A write that did
    // nothing would read back the previous value and fail the check.
    std::int16_t value = 0x5A;
    for (const auto& [name, write] : writes) {
        EXPECT_GE(write(value), 0) << name;
        EXPECT_EQ(kiro.SKiro_Read(page, address), value) << name;
        value = static_cast<std::int16_t>(value + 0x11);
    }
    // Puts 0 back in the scratch byte before the write-enable bytes are cleared.
    EXPECT_GE(kiro.SKiro_Write(page, address, 0), 0);
    EXPECT_EQ(kiro.SKiro_Read(page, address), 0);
    this->enableWrites(false);
}

TYPED_TEST_P(KiroContract, WritesNeedTheWriteEnableBytes) {
    if (this->bench.writeEnable.empty()) GTEST_SKIP() << "this camcorder has no write-enable bytes";
    this->open();
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    const std::int16_t before = kiro.SKiro_Read(page, address);
    this->enableWrites(false);
    // With the write-enable bytes cleared, the write must fail and the byte must keep its earlier
    // value.
    EXPECT_TRUE(KiroFailed(kiro.SKiro_Write(page, address, 0x33)));
    EXPECT_EQ(kiro.SKiro_Read(page, address), before);
    this->enableWrites(true);
    // Once enabled, the same write must return exactly 0, not just a non-failure.
    EXPECT_EQ(kiro.SKiro_Write(page, address, 0x33), 0);
    EXPECT_EQ(kiro.SKiro_Read(page, address), 0x33);
    this->enableWrites(false);
}

TYPED_TEST_P(KiroContract, PageReadAgreesWithByteReads) {
    this->open();
    auto& kiro = this->kiro();
    // The absent byte's page is used when there is one, so the buffer also holds no-byte entries.
    // For each of the 256 addresses, the buffer entry must equal a direct read, and a failed read
    // stands for kNoByte.
    const int page = this->bench.absent ? this->bench.absent->first : this->bench.scratch.first;
    ASSERT_GE(kiro.SKiro_Page_Read(page), 0);
    for (int address = 0; address < 256; ++address) {
        const std::int16_t fromBuffer = kiro.SKiro_Get_Data(page, address);
        const std::int16_t read = kiro.SKiro_Read(page, address);
        EXPECT_EQ(fromBuffer, KiroReadFailed(read) ? kiro::kNoByte : read) << "address " << address;
    }
}

TYPED_TEST_P(KiroContract, PageWriteWritesTheBufferAndLeavesNoByteEntriesAlone) {
    this->open();
    this->enableWrites(true);
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    ASSERT_GE(kiro.SKiro_Page_Read(page), 0);
    std::vector<std::int16_t> before;
    for (int a = 0; a < 256; ++a) before.push_back(kiro.SKiro_Get_Data(page, a));
    // Filling the buffer with kNoByte marks every entry as not to be written. PWrite then changes
    // only the two entries given real data. The scratch address must be below 255 so that address
    // + 1 stays on the page: with scratch 0x20, bytes 0x20 and 0x21 become 0xC3 and 0x3C.
    for (int a = 0; a < 256; ++a) ASSERT_EQ(kiro.SKiro_Set_Data(page, a, kiro::kNoByte), 0);
    ASSERT_EQ(kiro.SKiro_Set_Data(page, address, 0xC3), 0);
    ASSERT_EQ(kiro.SKiro_Set_Data(page, address + 1, 0x3C), 0);
    ASSERT_GE(kiro.SKiro_PWrite(page), 0);
    ASSERT_GE(kiro.SKiro_Page_Read(page), 0);
    for (int a = 0; a < 256; ++a) {
        const std::int16_t expected = a == address ? 0xC3 : a == address + 1 ? 0x3C : before[a];
        EXPECT_EQ(kiro.SKiro_Get_Data(page, a), expected) << "address " << a;
    }
    this->enableWrites(false);
}

TYPED_TEST_P(KiroContract, DirectPageReadsTheSelectedPage) {
    this->open();
    auto& kiro = this->kiro();
    const int page = this->bench.scratch.first;
    const int address = this->bench.scratch.second;
    // After the page is selected once, SKiro_Read_Address reads by address alone. It must agree
    // with a full read at both ends of the page and at the scratch byte.
    ASSERT_EQ(kiro.SKiro_Direct_Page_Set(page), 0);
    for (int a : {0, address, 255}) {
        const std::int16_t direct = kiro.SKiro_Read_Address(a);
        EXPECT_EQ(direct, kiro.SKiro_Read(page, a)) << "address " << a;
    }
}

TYPED_TEST_P(KiroContract, SubPageRegisterSwitchesPagesAToF) {
    if (!this->bench.subPage) GTEST_SKIP() << "this camcorder has no sub pages";
    this->open();
    this->enableWrites(true);
    auto& kiro = this->kiro();
    const int probe = this->bench.subPageProbe;
    // 0x11 is written to page A's probe with the normal pages selected, and 0x22 with the sub
    // pages selected. Reading back in each mode must give that mode's own value, so the register
    // switches which storage page A answers from.
    ASSERT_EQ(kiro.SKiro_Write(0xA, probe, 0x11), 0);
    this->selectSubPages(true);
    ASSERT_EQ(kiro.SKiro_Write(0xA, probe, 0x22), 0);
    this->selectSubPages(false);
    EXPECT_EQ(kiro.SKiro_Read(0xA, probe), 0x11);
    this->selectSubPages(true);
    EXPECT_EQ(kiro.SKiro_Read(0xA, probe), 0x22);
    this->selectSubPages(false);
    this->enableWrites(false);
}

TYPED_TEST_P(KiroContract, KeyCommandsStatusAndVersion) {
    this->open();
    auto& kiro = this->kiro();
    // A key command's start and stop, each followed by a status query, must all not fail. The
    // version must be above zero.
    EXPECT_FALSE(KiroFailed(kiro.NKiro_Cmd_Start(40, 0x12, 0, 0)));
    EXPECT_FALSE(KiroFailed(kiro.NKiro_Status(3)));
    EXPECT_FALSE(KiroFailed(kiro.NKiro_Cmd_Stop(40, 0x12, 0, 0)));
    EXPECT_FALSE(KiroFailed(kiro.NKiro_Status(3)));
    EXPECT_GT(kiro.SKiro_Version(), 0);
}

// A test must be named here for the instantiations in KiroContract_test.cpp to run it.
REGISTER_TYPED_TEST_SUITE_P(KiroContract, NothingAnswersBeforeOpenAndAfterClose,
                            ReadGivesTheByteAndTheGettersReportIt, ArgumentsOutOfRangeFail,
                            EveryWriteRoutineChangesTheByte, WritesNeedTheWriteEnableBytes,
                            PageReadAgreesWithByteReads, PageWriteWritesTheBufferAndLeavesNoByteEntriesAlone,
                            DirectPageReadsTheSelectedPage, SubPageRegisterSwitchesPagesAToF,
                            KeyCommandsStatusAndVersion);

}  // namespace tovme::test
