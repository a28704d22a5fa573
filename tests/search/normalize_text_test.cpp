#include "core/content/text_trim.h"
#include "core/search/normalize_text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct FoldCase {
    const char16_t* input;
    const char16_t* expected;
};

TEST(NormalizeText, FoldsCaseAccentsApostrophesAndTrims)
{
    const FoldCase cases[] = {
        {u"  Écart d’acquisition \t", u"ecart d'acquisition"},
        {u"ŒUVRE", u"œuvre"},         // ligature lower-cased, not split
        {u"Æ ÿ ý ß Ÿ", u"æ ÿ ý ß ÿ"}, // outside the table: unchanged
        {u"àâäáãåèéêëìíîïòóôöõùúûüñç", u"aaaaaaeeeeiiiiooooouuuunc"},
        {u"ÀÂÄÁÃÅÈÉÊËÌÍÎÏÒÓÔÖÕÙÚÛÜÑÇ", u"aaaaaaeeeeiiiiooooouuuunc"},
        {u"‘Bilan’ d'ouverture", u"'bilan' d'ouverture"},
        {u"\u00A0\u2007\u3000\uFEFF Compte\u2029\u0085\u200A", u"compte"}, // White_Space and BOM
        {u"\u200Bzéro\u200B", u"\u200bzero\u200b"}, // zero-width space is not White_Space
        {u"a\u00A0b", u"a\u00A0b"},                 // inner blanks stay
        {u"😀Élan", u"😀elan"},                       // a surrogate pair passes through
        {u"𝐀É", u"𝐀e"},                             // mathematical capital has no lower case
        {u"", u""},
        {u" \t\n ", u""},
    };
    for (const auto& c : cases) {
        const QString input = QString::fromUtf16(c.input);
        EXPECT_EQ(normalizeText(input), QString::fromUtf16(c.expected)) << input.toStdString();
    }
}

// The fold written in place, when it can take the text.
std::optional<QString> foldedInPlace(const QString& text)
{
    const QStringView trimmed = text::trimmedView(text);
    QString out(trimmed.size(), Qt::Uninitialized);
    if (!foldTrimmedInto(trimmed, reinterpret_cast<char16_t*>(out.data())))
        return std::nullopt;
    return out;
}

// Every character of the BMP alone, between letters and at both ends of a
// word: trimming, lower case and folding all agree with normalizeText.
TEST(NormalizeText, FoldingInPlaceMatchesItForEveryCharacter)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QString one{QChar(char16_t(c))};
        for (const QString& text : {one, u"A"_s + one + u"é"_s, one + u"É"_s + one}) {
            const std::optional<QString> folded = foldedInPlace(text);
            if (!folded) {
                EXPECT_TRUE(QChar::isSurrogate(c) || c == 0x130) << std::hex << unsigned(c);
                continue;
            }
            EXPECT_EQ(*folded, normalizeText(text)) << std::hex << unsigned(c);
        }
    }
}

} // namespace
