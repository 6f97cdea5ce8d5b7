#include "checks/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace bolt {
namespace {

// Each length's first and last code point, written and read back.
TEST(Utf8, CodePointsRoundTripAtEveryLengthBoundary) {
    const struct {
        char32_t code;
        std::string_view bytes;
    } cases[] = {
        {U'\0', std::string_view("\0", 1)},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'，', "\xEF\xBC\x8C"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(encode_utf8(c.code).view(), c.bytes);
        std::size_t length = 0;
        EXPECT_EQ(first_code_point(std::string(c.bytes) + "x", &length), c.code);
        EXPECT_EQ(length, c.bytes.size());
        EXPECT_EQ(last_code_point("x" + std::string(c.bytes)), c.code);
    }
}

TEST(Utf8, MalformedBytesAreNoCodePoint) {
    for (const std::string_view text : {"", "\x80", "\xFF", "\xE2\x82", "\xE2x\xAC", "\xC2"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(first_code_point(text), std::nullopt);
    }
    // At the end of a text a malformed tail counts as its last byte.
    EXPECT_EQ(last_code_point("a\x82"), 0x82u);
    EXPECT_EQ(last_code_point("a\xE2\x82"), 0x82u);
    EXPECT_EQ(last_code_point("\xE2\x82\xAC\xAC"), 0xACu);
}

} // namespace
} // namespace bolt
