// Colour mark-up parsing and line layout.
#include <gtest/gtest.h>

#include "engine/gui/TextLayout.h"

namespace lf {
namespace {

TEST(Markup, Smoke) { EXPECT_EQ(StripMarkup("[FF0000FF]a[-]b"), "ab"); }

}  // namespace
}  // namespace lf
