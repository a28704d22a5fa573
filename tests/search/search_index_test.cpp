#include "core/search/normalize_text.h"
#include "core/search/search_engine.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

using Hits = QList<std::pair<QString, double>>;

template <typename T> Hits idsAndScores(const QList<ScoredResult<T>>& results)
{
    Hits out;
    for (const auto& r : results)
        out.append({r.item.id, r.score});
    return out;
}

QString textOf(const QString& field)
{
    return field;
}
QString textOf(const CorpusText& field)
{
    return field.toString();
}

template <typename T, typename Field>
void expectFoldedAsNormalizeText(const QList<T>& items, Field field, const FoldedColumn& column)
{
    ASSERT_EQ(column.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        ASSERT_EQ(column.text(i), normalizeText(textOf(items[i].*field))) << i;
}

// Enough items for several threads; a few need the general folding: a pair
// of surrogates (the same length) and a capital lowering to two characters
// (a longer text, every other item of its column moved along).
TEST(SearchIndexFold, FoldsEveryFieldAsNormalizeTextDoes)
{
    const QString samples[] = {u"  Écart D’ACQUISITION\t"_s,
                               u""_s,
                               u" \u00A0 "_s,
                               u"ŒUVRE 😀 Élan"_s,
                               u"İSTANBUL"_s,
                               u"Achats"_s,
                               u"𝐀É ‘x’"_s};
    QList<Account> accounts;
    QList<TextItem> texts;
    QList<FinancialStatement> statements;
    for (int i = 0; i < 5000; ++i) {
        const QString sample = samples[i % std::size(samples)] + QString::number(i);
        Account a;
        a.reference = QString::number(i);
        a.title = sample;
        a.body = Utf8Text(i % 7 == 4 ? u"plain"_s : sample); // no capital I with a dot
        accounts.append(a);
        TextItem t;
        t.title = sample.toUpper();
        t.body = Utf8Text(i == 4999 ? u"İ"_s : sample);
        t.sectionTitle = samples[i % 3];
        texts.append(t);
        FinancialStatement s;
        s.title = sample;
        statements.append(s);
    }
    const SearchIndex index = SearchIndex::fold(accounts, statements, texts);
    expectFoldedAsNormalizeText(accounts, &Account::reference, index.accountReferences);
    expectFoldedAsNormalizeText(accounts, &Account::title, index.accountTitles);
    expectFoldedAsNormalizeText(accounts, &Account::body, index.accountBodies);
    expectFoldedAsNormalizeText(texts, &TextItem::title, index.textTitles);
    expectFoldedAsNormalizeText(texts, &TextItem::body, index.textBodies);
    expectFoldedAsNormalizeText(texts, &TextItem::sectionTitle, index.textSectionTitles);
    expectFoldedAsNormalizeText(statements, &FinancialStatement::title, index.statementTitles);
}

// Lists large enough for every accelerator, searched with the folded
// columns alone and with their accelerators: the same hits in the same order.
class SearchIndexSteps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::mt19937 random(2024);
        // Folded, the texts of the accounts and statements keep to Latin-1;
        // those of the texts do not ("œ").
        const QString words[] = {"achat", "vente",  "écart",   "dette",  "stock", "charge",       "produit",
                                 "bilan", "compte", "réserve", "crédit", "débit", "marchandises", "œuvre"};
        const auto phrase = [&](int count, bool latin1 = true) {
            QStringList parts;
            for (int i = 0; i < count; ++i)
                parts << words[random() % (std::size(words) - (latin1 ? 1 : 0))];
            return parts.join(u' ');
        };
        QList<Account> accounts;
        QList<TextItem> texts;
        QList<FinancialStatement> statements;
        for (int i = 0; i < 3000; ++i) {
            Account a;
            a.id = u"a%1"_s.arg(i);
            a.reference = QString::number(1 + i % 9) + QString::number(i / 9);
            a.title = phrase(3);
            a.body = Utf8Text(phrase(60));
            accounts.append(a);
            TextItem t;
            t.id = u"t%1"_s.arg(i);
            t.title = phrase(3, false);
            t.body = Utf8Text(phrase(60, false));
            t.sectionTitle = phrase(2, false);
            texts.append(t);
            FinancialStatement s;
            s.id = u"s%1"_s.arg(i);
            s.title = phrase(2);
            statements.append(s);
        }
        for (const int i : {40, 700, 2900})
            accounts[i].title = texts[i].title = statements[i].title = u"Achats"_s;
        for (const int i : {41, 1200})
            accounts[i].title = texts[i].title = statements[i].title = u"Achats de marchandises"_s;
        accounts[12].body = Utf8Text(u"COMPTE 12 : Écart d’acquisition"_s);
        texts[2500].body = Utf8Text(u"Le zéphyr des comptes."_s);
        // Only a match running from one body into the next would join these.
        accounts[30].body = texts[30].body = Utf8Text(u"fin qz"_s);
        accounts[31].body = texts[31].body = Utf8Text(u"jw début"_s);

        folded = new SearchIndex(SearchIndex::fold(accounts, statements, texts));
        complete = new SearchIndex(folded->withAccelerators());
    }
    static void TearDownTestSuite()
    {
        delete folded;
        delete complete;
    }

    static const SearchIndex* folded;
    static const SearchIndex* complete;
};

const SearchIndex* SearchIndexSteps::folded = nullptr;
const SearchIndex* SearchIndexSteps::complete = nullptr;

TEST_F(SearchIndexSteps, AnswerEveryQueryAlikeBeforeAndAfterTheAccelerators)
{
    EXPECT_FALSE(folded->accountBodies.hasAccelerators());
    EXPECT_TRUE(complete->accountBodies.hasAccelerators());
    const struct {
        const char16_t* query;
        qsizetype hits;
    } cases[] = {
        {u"achats", 15},             // equal, then starting with, then containing
        {u"Achats de", 6},           // starting with only
        {u"marchandises", 15},       // containing, more than five per group
        {u"6", 5},                   // references starting with it, the shorter first
        {u"61", 5},                  // a reference equal to it, then longer ones
        {u"ÉCART D'ACQUISITION", 1}, // accents and apostrophes folded on both sides
        {u"zephyr", 1},              // only in one body
        {u"ŒUVRE", 5},               // beyond Latin-1: in the texts alone
        {u"š", 0},                   // beyond Latin-1, in no text, its low byte an "a"
        {u"qzjw", 0},                // across two bodies: nowhere
        {u"kw", 0},                  // nowhere
        {u"e", 15},                  // one character, everywhere
        {u"achat vente", 15},        // a pair of words
    };
    for (const auto& c : cases) {
        const QString query = QString::fromUtf16(c.query);
        const SearchResults before = searchAll(query, *folded);
        const SearchResults after = searchAll(query, *complete);
        EXPECT_EQ(idsAndScores(before.accounts), idsAndScores(after.accounts)) << query.toStdString();
        EXPECT_EQ(idsAndScores(before.texts), idsAndScores(after.texts)) << query.toStdString();
        EXPECT_EQ(idsAndScores(before.statements), idsAndScores(after.statements)) << query.toStdString();
        EXPECT_EQ(after.total(), c.hits) << query.toStdString();
    }
}

} // namespace
