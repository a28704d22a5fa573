#include "core/content/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

// Texts become UTF-16 sized exactly, whatever mix of one- to four-byte
// sequences they hold and wherever those fall in a 16-byte block; kept as
// UTF-8, they come back unchanged.
TEST(Utf8Text, DecodesToCompactUtf16AndRoundTrips)
{
    const std::string pieces[] = {"a", "é", "’", "😀", "compte de charges ", "\t", "ÿ"};
    std::string text;
    for (int step = 0; step < 400; ++step) {
        text += pieces[(step * 7 + step / 5) % std::size(pieces)];
        const QString converted = Utf8Text::decode(text);
        ASSERT_EQ(converted, QString::fromUtf8(text)) << text;
        ASSERT_EQ(converted.capacity(), converted.size()) << text;
        ASSERT_EQ(Utf8Text(converted), Utf8Text(text)) << text;
        ASSERT_EQ(Utf8Text(text).toString(), converted) << text;
    }
    // Unlike QString::fromUtf8, a leading U+FEFF stays.
    const QString marked = QString(QChar(0xFEFF)) + u'x';
    EXPECT_EQ(Utf8Text::decode("\xEF\xBB\xBFx"), marked);
    EXPECT_EQ(Utf8Text(marked).toString(), marked);
    EXPECT_EQ(Utf8Text::decode(""), QString());
    EXPECT_TRUE(Utf8Text(std::string_view()).isEmpty());
}
