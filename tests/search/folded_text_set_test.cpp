#include "core/search/folded_text_set.h"
#include "core/search/normalize_text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<const FoldedTextSet> setOf(const QStringList& texts)
{
    return FoldedTextSet::fold(
        {texts.size(), [&texts](qsizetype i, QString&) { return QStringView(texts[i]); }});
}

// Every text is kept once, folded for the search, and shown again exactly as
// given: its trimmed ends, capitals, accents and apostrophes restored.
TEST(FoldedTextSet, RestoresEveryTextExactlyBesideItsFolding)
{
    const QStringList latin1 = {
        u"\uFEFF\n  Écart D’ACQUISITION\t\u00A0"_s,      u""_s,           u" \u2003 "_s,
        u"COMPTE 601 : Achats\n\nLe débit « ÇA » ‘x’"_s, u"plain text"_s, u"a\0b"_s,
        u"Ÿ, a capital beyond Latin-1, lowers into it"_s};
    // Folded, these need a column in UTF-16; the last one gets longer.
    const QStringList beyondLatin1 =
        latin1 + QStringList{u"ŒUVRE − 5 €"_s, u"𝐀 surrogates 😀 stay"_s, u"İSTANBUL"_s};
    for (const QStringList& texts : {latin1, beyondLatin1}) {
        const auto set = setOf(texts);
        ASSERT_EQ(set->size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(set->original(i), texts[i]) << i;
            EXPECT_EQ(set->folded().text(i), normalizeText(texts[i])) << i;
        }
    }
}

} // namespace
