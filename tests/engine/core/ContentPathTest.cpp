/*
 * Runs a table of path strings through ContentPath::IsInside and names the path of a row whose
 * verdict differs.
 */
#include "engine/core/ContentPath.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ContentPath, OnlyRelativePathsThatNeverClimbOutStayInside) {
    // Staying below the root is not enough: "art/ui/.." resolves to art, yet it is refused, as is
    // the empty path.
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"sounds/jump.wav", true},
        {"art/ui/coin.svg", true},
        {"art/./ui/coin.svg", true},
        {"art/..hidden/coin.svg", true}, // a name that starts with dots is still a name
        {"", false},
        {"/etc/passwd", false},
        {"../secret.wav", false},
        {"art/../../secret.svg", false},
        {"art/ui/..", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentPath::IsInside(c.path), c.inside) << c.path;
    }
}

} // namespace
} // namespace eng
