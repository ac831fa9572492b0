#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/shell/db/DbError.h"

namespace tovme::test {

// The kind of DbError that `action` raises; a test failure when it raises none.
inline DbErrorKind KindOfError(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no DbError was raised";
    return DbErrorKind::Engine;
}

}  // namespace tovme::test
