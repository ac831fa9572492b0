#pragma once

#include <string>

// "base.so.version" from a version macro of the library's headers: the library opened is the one
// whose declarations were compiled against.
#define TOVME_SONAME(base, version) TOVME_SONAME_TEXT(base, version)
#define TOVME_SONAME_TEXT(base, version) base ".so." #version

namespace tovme {

// A shared library opened by its soname (or a path) when first needed, not linked: the central
// database, printing and password hashing each pull in a crowd of libraries that a start need not
// wait for.
// The library stays loaded until the process ends, so the functions taken from it stay valid.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `function` at the library's symbol `name`: false when the library or the symbol is
    // missing, and reason() then says which.
    template <typename Function>
    bool bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

    // True while the library is open and every symbol asked for was there.
    bool usable() const { return reason_.empty(); }
    // Why it is not: the loader's own words (they name the library or the symbol).
    const std::string& reason() const { return reason_; }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string reason_;
};

// A table of a library's functions, each member bearing the function's own name and type (so a
// call reads as it would against the linked library), declared from a list
// `FUNCTIONS(X)` = X(name) X(name) … and filled by LoadTable.
#define TOVME_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
#define TOVME_LIBRARY_BIND(name) library.bind(name, #name);
#define TOVME_LIBRARY_TABLE(Table, FUNCTIONS)                                   \
    struct Table {                                                              \
        FUNCTIONS(TOVME_LIBRARY_FUNCTION)                                       \
        bool usable = false; /* every function is there */                      \
        std::string reason;  /* why not: the loader's words */                  \
        void bindAll(SharedLibrary& library) { FUNCTIONS(TOVME_LIBRARY_BIND) }  \
    }

// The table filled from the library `soname`, opened by the first call for this table and kept
// open for the program's life. Callers keep the result (a function-local static).
template <typename Table>
Table LoadTable(const char* soname) {
    static SharedLibrary library(soname);
    Table table;
    table.bindAll(library);
    table.usable = library.usable();
    table.reason = library.reason();
    return table;
}

}  // namespace tovme
