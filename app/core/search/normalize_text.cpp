#include "core/search/normalize_text.h"

#include "core/content/text_trim.h"

#include <array>

namespace {

constexpr char16_t foldFrom[] = u"àâäáãåèéêëìíîïòóôöõùúûüñçÀÂÄÁÃÅÈÉÊËÌÍÎÏÒÓÔÖÕÙÚÛÜÑÇ";
constexpr char16_t foldTo[] = u"aaaaaaeeeeiiiiooooouuuuncAAAAAAEEEEIIIIOOOOOUUUUNC";
static_assert(std::size(foldFrom) == 51 && std::size(foldTo) == 51);

// Every character of the table lies in Latin-1, so one 256-entry table holds it.
constexpr std::array<char16_t, 256> makeFoldTable()
{
    std::array<char16_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = char16_t(c);
    for (std::size_t i = 0; i + 1 < std::size(foldFrom); ++i)
        table[foldFrom[i]] = foldTo[i];
    return table;
}

constexpr std::array<char16_t, 256> foldTable = makeFoldTable();

// Latin-1 lowered (its capitals are U+00C0 to U+00DE but U+00D7), then folded.
constexpr std::array<char16_t, 256> makeLowerFoldTable()
{
    std::array<char16_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool capital = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
        table[c] = foldTable[capital ? c + 0x20 : c];
    }
    return table;
}

constexpr std::array<char16_t, 256> lowerFoldTable = makeLowerFoldTable();

inline bool isApostrophe(char16_t c)
{
    return c == 0x2018 || c == 0x2019;
}

} // namespace

QString normalizeText(const QString& text)
{
    QString folded = text::trim(text.toLower());
    // The table and the apostrophes are all in the BMP; a surrogate (half of a
    // pair) never matches, so a pair passes through as one character.
    char16_t* data = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0, n = folded.size(); i < n; ++i) {
        const char16_t c = data[i];
        if (c < 0x100)
            data[i] = foldTable[c];
        else if (isApostrophe(c))
            data[i] = u'\'';
    }
    return text::trim(folded);
}

namespace {

template <typename Unit> bool foldInto(QStringView trimmed, Unit* out) noexcept
{
    const char16_t* in = trimmed.utf16();
    for (qsizetype i = 0, n = trimmed.size(); i < n; ++i) {
        const char16_t c = in[i];
        char16_t folded;
        if (c < 0x100) {
            folded = lowerFoldTable[c];
        } else if (QChar::isSurrogate(c) || c == 0x130) { // U+0130 lowers to "i" and a combining dot
            return false;
        } else {
            const char16_t lower = char16_t(QChar::toLower(char32_t(c)));
            folded = lower < 0x100 ? foldTable[lower] : isApostrophe(lower) ? u'\'' : lower;
        }
        if constexpr (sizeof(Unit) == 1) {
            if (folded > 0xFF)
                return false;
        }
        out[i] = Unit(folded);
    }
    return true;
}

} // namespace

bool foldTrimmedInto(QStringView trimmed, char16_t* out) noexcept
{
    return foldInto(trimmed, out);
}

bool foldTrimmedInto(QStringView trimmed, char* latin1Out) noexcept
{
    return foldInto(trimmed, latin1Out);
}
