/*
 * Checks how searchAll ranks accounts, texts and statements against a folded query. Each group is
 * scored by where the query matches and in which field. For accounts: an exact reference gives
 * 100, a reference prefix 90 plus a share of 5, a title 80/70/50 and a body 20. For texts: a title
 * 80/70/50, a body 25 and a section title 15. Each group keeps its five best, with ties in list
 * order. A final test compares the engine, with and without accelerators, against a plain scan of
 * a large random corpus.
 */
#include "core/search/normalize_text.h"
#include "core/search/search_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The id is "acc-" plus the reference, so results can be told apart by reference while scores
// still come from the reference field itself.
Account account(const QString& reference, const QString& title, const QString& body = {})
{
    Account a;
    a.id = QStringLiteral("acc-") + reference;
    a.reference = reference;
    a.title = title;
    a.body = Utf8Text(body);
    return a;
}

TextItem text(const QString& id, const QString& title, const QString& body = {}, const QString& section = {})
{
    TextItem t;
    t.id = id;
    t.title = title;
    t.body = Utf8Text(body);
    t.sectionTitle = section;
    return t;
}

// Every statement gets one section titled "Achats consommés"; the "consommés" case finding nothing
// shows that statement section titles are not searched.
FinancialStatement statement(const QString& id, const QString& title)
{
    FinancialStatement s;
    s.id = id;
    s.title = title;
    StatementSection section;
    section.title = QStringLiteral("Achats consommés");
    s.sections = {section};
    return s;
}

// Keeps the engine's result order, so comparisons check ranking as well as membership.
template <typename T> QList<std::pair<QString, double>> idsAndScores(const QList<ScoredResult<T>>& results)
{
    QList<std::pair<QString, double>> out;
    for (const auto& r : results)
        out.append({r.item.id, r.score});
    return out;
}

using Hits = QList<std::pair<QString, double>>;

class SearchEngine : public ::testing::Test {
protected:
    // List order matters here: accounts with equal scores come back in this order.
    const QList<Account> accounts{
        account("2", "Comptes d'actif immobilisé"),
        account("401", "Fournisseurs", "Dettes nées des achats de biens."),
        account("6", "Comptes de charges des activités ordinaires"),
        account("60", "Achats"),
        account("601", "Achats de marchandises"),
        account("6011", "Achats dans la région"),
        account("609", "Rabais obtenus sur achats"),
        account("160", "Emprunts"),
        account("7", "Ventes", "COMPTE 7 : ventes\nÉcart d’acquisition et autres éléments"),
    };
    const QList<TextItem> texts{
        text("t1", "Les achats et leur traitement"),
        text("t2", "Achats"),
        text("t3", "Stocks", "Le coût des achats comprend…"),
        text("t4", "Amortissements", "Sans rapport", "Achats et charges externes"),
        text("t5", "Achats de biens"),
    };
    const QList<FinancialStatement> statements{
        statement("s1", "Compte de résultat"),
        statement("s2", "Achats"),
        statement("s3", "Tableau des achats"),
    };
};

TEST_F(SearchEngine, ScoresEachGroupInItsOrderOfTests)
{
    // Each case holds the expected hits of each group in rank order; an empty list means that
    // group must find nothing.
    const struct {
        const char16_t* query;
        Hits accounts;
        Hits texts;
        Hits statements;
    } cases[] = {
        // 160 only contains the query: a reference gives nothing unless it starts with it.
        {u"60",
         {{"acc-60", 100}, {"acc-601", 90 + 5.0 * 2 / 3}, {"acc-609", 90 + 5.0 * 2 / 3}, {"acc-6011", 92.5}},
         {},
         {}},
        {u"  ACHATS ",
         {{"acc-60", 80}, {"acc-601", 70}, {"acc-6011", 70}, {"acc-609", 50}, {"acc-401", 20}},
         {{"t2", 80}, {"t5", 70}, {"t1", 50}, {"t3", 25}, {"t4", 15}},
         {{"s2", 80}, {"s3", 50}}},
        // Folded on both sides: accents, case, the typographic apostrophe.
        {u"ecart D’ACQUISITION", {{"acc-7", 20}}, {}, {}},
        {u"EMPRUNTS", {{"acc-160", 80}}, {}, {}},
        {u"16", {{"acc-160", 90 + 5.0 * 2 / 3}}, {}, {}},
        // Fields are searched one by one: nothing matches across two of them.
        {u"achats emprunts", {}, {}, {}},
        {u"consommés", {}, {}, {}},
    };
    // For "60": acc-60 is exact (100). acc-601 and acc-609 are prefixes at 90 + 5·2/3 ≈ 93.33,
    // tied and kept in list order. acc-6011 gives 90 + 5·2/4 = 92.5 and ranks after them. For
    // "ACHATS" the folded query is "achats": t4 is found only by its section title (15), and
    // statement s1 by nothing.
    for (const auto& c : cases) {
        const QString query = QString::fromUtf16(c.query);
        const SearchResults results = searchAll(query, accounts, statements, texts);
        EXPECT_EQ(idsAndScores(results.accounts), c.accounts) << query.toStdString();
        EXPECT_EQ(idsAndScores(results.texts), c.texts) << query.toStdString();
        EXPECT_EQ(idsAndScores(results.statements), c.statements) << query.toStdString();
        // The total is the sum of the three groups, so no hit is counted outside them.
        EXPECT_EQ(results.total(), c.accounts.size() + c.texts.size() + c.statements.size());
    }
}

TEST_F(SearchEngine, KeepsTheFiveBestOfEachGroupWithTiesInListOrder)
{
    // Exactly five references start with "6": 6 gives 100, 60 gives 90 + 5/2 = 92.5, 601 and 609
    // give 90 + 5/3 ≈ 91.67, and 6011 gives 90 + 5/4 = 91.25. 160 only contains "6" and scores
    // nothing.
    const SearchResults results = searchAll(QStringLiteral("6"), accounts, statements, texts);
    EXPECT_EQ(idsAndScores(results.accounts), (Hits{{"acc-6", 100},
                                                    {"acc-60", 92.5},
                                                    {"acc-601", 90 + 5.0 / 3},
                                                    {"acc-609", 90 + 5.0 / 3},
                                                    {"acc-6011", 91.25}}));
    for (const auto& hit : results.accounts) {
        EXPECT_GT(hit.score, 90);
        // Each hit carries an item equal to the one in the input list, not just its id.
        EXPECT_EQ(hit.item, *std::find_if(accounts.begin(), accounts.end(),
                                          [&](const Account& a) { return a.id == hit.item.id; }));
    }

    // Eight texts: index 6 is an exact title (80) and the rest only contain "achats" (50). The cap
    // keeps 6, then 0 to 3 in list order, and drops 4, 5 and 7.
    QList<TextItem> many;
    for (int i = 0; i < 8; ++i)
        many.append(
            text(QString::number(i), i == 6 ? QStringLiteral("Achats") : QStringLiteral("Autres achats")));
    const SearchResults capped = searchAll(QStringLiteral("achats"), {}, {}, many);
    EXPECT_EQ(idsAndScores(capped.texts), (Hits{{"6", 80}, {"0", 50}, {"1", 50}, {"2", 50}, {"3", 50}}));
}

TEST_F(SearchEngine, ABlankQueryFindsNothing)
{
    // An empty query, spaces, and a mix of tab, no-break space, BOM and newline all fold to
    // nothing and must match no item.
    for (const QString& query : {QString(), QStringLiteral("   "), QStringLiteral("\t\u00A0\uFEFF\n")})
        EXPECT_EQ(searchAll(query, accounts, statements, texts).total(), 0);
}

// A search over a list must reflect that list's current contents, not a list searched earlier.
TEST_F(SearchEngine, SeesAChangedListAfterSearchingTheOldOne)
{
    QList<Account> changing = accounts;
    EXPECT_EQ(searchAll(QStringLiteral("zebre"), changing, statements, texts).total(), 0);
    changing[0].title = QStringLiteral("Zèbre");
    // "Zèbre" folds to "zebre", an exact title, hence 80.
    const SearchResults results = searchAll(QStringLiteral("zebre"), changing, statements, texts);
    EXPECT_EQ(idsAndScores(results.accounts), (Hits{{"acc-2", 80}}));
    // The unchanged fixture list still gives nothing, so the edit on the copy did not leak into
    // it.
    EXPECT_EQ(searchAll(QStringLiteral("zebre"), accounts, statements, texts).total(), 0);
}

// The scores written out plainly, item by item, to check the engine on lists
// large enough for its kept look-up tables.
template <typename T, typename Score> Hits expectedHits(const QList<T>& items, Score score)
{
    // Scores items one by one with the given scorer and drops zeros, then sorts them the way the
    // engine does.
    Hits all;
    for (const T& item : items) {
        if (const double s = score(item); s > 0)
            all.append({item.id, s});
    }
    // stable_sort keeps ties in list order, and the first five are kept, matching the engine's
    // cap.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return all.mid(0, 5);
}

double titleScore(const QString& t, const QString& q)
{
    // Title tiers: 80 for equal, 70 for a prefix, 50 for containment, otherwise 0.
    return t == q ? 80 : t.startsWith(q) ? 70 : t.contains(q) ? 50 : 0;
}

TEST(SearchEngineLarge, MatchesAPlainScanOnALargeCorpus)
{
    // A fixed seed makes the random corpus, and so any failure, reproducible.
    std::mt19937 random(12345);
    const QString words[] = {"achat",   "vente",  "écart",  "dette", "stock",     "charge",
                             "produit", "bilan",  "compte", "œuvre", "provision", "réserve",
                             "capital", "crédit", "débit",  "x"};
    const auto phrase = [&](int count) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << words[random() % std::size(words)];
        return parts.join(u' ');
    };
    QList<Account> accounts;
    QList<TextItem> texts;
    // References are one digit 1–9 followed by 0–999, so many share prefixes or repeat; ids are
    // set from the index to stay unique.
    for (int i = 0; i < 3000; ++i) {
        // Account bodies are long enough to be indexed on several threads.
        Account a = account(QString::number(1 + random() % 9) + QString::number(random() % 1000), phrase(3),
                            phrase(250));
        a.id = QStringLiteral("a%1").arg(i);
        accounts.append(a);
        texts.append(text(QStringLiteral("t%1").arg(i), phrase(3), phrase(25), phrase(2)));
    }
    // Bodies end and start so that a query could only match across two of them.
    accounts[10].body = Utf8Text(QStringLiteral("fin qz"));
    accounts[11].body = Utf8Text(QStringLiteral("jw début"));
    texts[10].body = Utf8Text(QStringLiteral("fin qz"));
    texts[11].body = Utf8Text(QStringLiteral("jw début"));

    QStringList queries{accounts[5].title, texts[7].title, accounts[9].reference};
    queries << QStringList{"x",       "é", "œ",  "qzjw",      "z",   "zj", "ac",   "achat vente",
                           "Crédit ", "1", "12", "ve x",      "q",   "qz", "w d",  "provision écart x",
                           "zz",      "€", "ch", "stock bil", "t s", "éc", "ecart"};
    // With the folded columns alone, and with their accelerators.
    const SearchIndex folded = SearchIndex::fold(accounts, {}, texts);
    const SearchIndex complete = folded.withAccelerators();
    for (const SearchIndex* index : {&folded, &complete}) {
        for (const QString& query : queries) {
            // The expected scores use the same normalizeText as the engine, on both the query and
            // each field.
            const QString q = normalizeText(query);
            const SearchResults results = searchAll(query, *index);
            EXPECT_EQ(idsAndScores(results.accounts),
                      expectedHits(accounts,
                                   [&](const Account& a) -> double {
                                       const QString r = normalizeText(a.reference);
                                       if (r == q)
                                           return 100;
                                       if (r.startsWith(q))
                                           return 90 + 5.0 * q.size() / r.size();
                                       if (double s = titleScore(normalizeText(a.title), q))
                                           return s;
                                       // The body counts only when the reference and title gave
                                       // nothing.
                                       return normalizeText(a.body.toString()).contains(q) ? 20 : 0;
                                   }))
                << query.toStdString();
            EXPECT_EQ(idsAndScores(results.texts),
                      expectedHits(texts,
                                   [&](const TextItem& t) -> double {
                                       if (double s = titleScore(normalizeText(t.title), q))
                                           return s;
                                       // Text bodies score 25, and section titles 15 only when
                                       // neither title nor body matched.
                                       if (normalizeText(t.body.toString()).contains(q))
                                           return 25;
                                       return normalizeText(t.sectionTitle).contains(q) ? 15 : 0;
                                   }))
                << query.toStdString();
        }
    }
}

} // namespace
