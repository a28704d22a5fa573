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
        else if (c == 0x2018 || c == 0x2019)
            data[i] = u'\'';
    }
    return text::trim(folded);
}
