/*
 * Checks that WriteAll keeps writing until every byte of its text has reached a descriptor, and
 * returns false when the descriptor stops taking data. kLarge is built from numbered lines until
 * it reaches 1 MiB, more than a pipe buffer holds, so partial writes must be resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "core/shell/WriteAll.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;

// More than a pipe holds, so a pipe takes it in several writes.
const std::string kLarge = [] {
    std::string text;
    // 1 << 20 is 1,048,576 bytes; the loop stops after the first line that reaches or passes that
    // size.
    for (int i = 0; text.size() < 1 << 20; ++i) text += "Addr=" + std::to_string(i) + "\r\n";
    return text;
}();

TEST(WriteAll, WritesTheWholeContentToAFile) {
    test::TempFolder temp;
    const auto file = temp.path() / "record.json";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(WriteAll(fd, kLarge));
    // An empty text writes nothing and still counts as success.
    EXPECT_TRUE(WriteAll(fd, ""));
    ::close(fd);
    EXPECT_EQ(test::readText(file), kLarge);
}

TEST(WriteAll, WritesMoreThanAPipeHoldsWhileItIsRead) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string received;
    // The reader stops only when read returns 0, which happens once the write end is closed, so
    // that close must come before join or the join would hang.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) received.append(buffer, got);
    });
    EXPECT_TRUE(WriteAll(ends[1], kLarge));
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(received, kLarge);
}

TEST(WriteAll, StopsWithFalseWhenTheDescriptorTakesNoMore) {
    // A read-only descriptor refuses at once; a full pipe nobody reads refuses after a part.
    test::TempFolder temp;
    const auto file = temp.path() / "read-only";
    test::writeText(file, "x");
    const int readOnly = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    EXPECT_FALSE(WriteAll(readOnly, "data"));
    ::close(readOnly);

    int ends[2];
    // Non-blocking, so once the pipe is full and nobody reads, the write fails instead of blocking
    // forever.
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    EXPECT_FALSE(WriteAll(ends[1], kLarge));
    ::close(ends[0]);
    ::close(ends[1]);
}
