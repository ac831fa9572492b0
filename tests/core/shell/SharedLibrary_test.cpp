/*
 * Tests binding functions from shared libraries by soname, using libm and libc as libraries that
 * are present. SharedLibrary binds a function pointer by symbol name and writes nullptr into it
 * when binding fails. It records the first failure as the reason and stays unusable from then on.
 * TOVME_LIBRARY_TABLE declares a table type from an X-macro list of function names, and LoadTable
 * fills such a table from one library.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/shell/SharedLibrary.h"

using namespace tovme;

using Function = double (*)(double);

namespace {

double half(double x) {
    return x / 2;
}

}  // namespace

TEST(SharedLibrary, ResolvesAFunctionOfALibraryThatIsThere) {
    SharedLibrary library("libm.so.6");
    Function cosine = nullptr;
    ASSERT_TRUE(library.bind(cosine, "cos"));
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(library.usable());
    EXPECT_EQ(library.reason(), "");
}

// A missing library or symbol: nothing to call, and the reason names what is missing.
TEST(SharedLibrary, SaysWhatIsMissing) {
    struct Case {
        const char* soname;
        const char* symbol;
        const char* named;
    };
    for (const Case& c : {Case{"libtovme-nowhere.so.1", "cos", "libtovme-nowhere.so.1"},
                          Case{"libm.so.6", "tovme_nowhere", "tovme_nowhere"}}) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.symbol);
        SharedLibrary library(c.soname);
        // A non-null starting value shows that a failed bind overwrites the pointer with nullptr.
        Function function = &half;
        EXPECT_FALSE(library.bind(function, c.symbol));
        EXPECT_EQ(function, nullptr);
        EXPECT_FALSE(library.usable());
        EXPECT_NE(library.reason().find(c.named), std::string::npos) << library.reason();
    }
}

// The first missing symbol stays the reason, though later ones are found.
TEST(SharedLibrary, KeepsTheFirstReason) {
    SharedLibrary library("libm.so.6");
    Function function = nullptr;
    EXPECT_FALSE(library.bind(function, "tovme_nowhere"));
    // A later successful bind does not make the library usable again.
    EXPECT_TRUE(library.bind(function, "cos"));
    EXPECT_FALSE(library.usable());
    EXPECT_NE(library.reason().find("tovme_nowhere"), std::string::npos) << library.reason();
}

// A table of functions declared from its list and filled from the library named.
namespace {
// Both tables list the same two functions; only the library they are loaded from differs.
#define TOVME_TEST_C_FUNCTIONS(X) X(strlen) X(strcmp)
TOVME_LIBRARY_TABLE(CTable, TOVME_TEST_C_FUNCTIONS);
TOVME_LIBRARY_TABLE(NowhereTable, TOVME_TEST_C_FUNCTIONS);
}  // namespace

TEST(SharedLibrary, FillsATableOfFunctionsByTheirNames) {
    const CTable c = LoadTable<CTable>("libc.so.6");
    ASSERT_TRUE(c.usable) << c.reason;
    EXPECT_EQ(c.strlen("abc"), 3u);
    EXPECT_EQ(c.strcmp("a", "a"), 0);

    const NowhereTable nowhere = LoadTable<NowhereTable>("libtovme-nowhere.so.1");
    EXPECT_FALSE(nowhere.usable);
    // A missing library leaves each function field null and usable false.
    EXPECT_EQ(nowhere.strlen, nullptr);
    EXPECT_NE(nowhere.reason.find("libtovme-nowhere.so.1"), std::string::npos) << nowhere.reason;
}
