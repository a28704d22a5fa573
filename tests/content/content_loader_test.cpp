/*
 * Tests ContentLoader, which reads a folder of JSONL and JSON assets into a ContentGraph, and
 * ContentGraphHolder, which loads that graph in the background and then builds its search index.
 * Each test starts from the valid fixture folder, either read in place or copied by FixtureCopy
 * into a temporary directory where one or more assets are replaced or deleted. loadError turns a
 * thrown ContentError into its message, so tables of broken assets can be checked by substring.
 * The cases cover account order and derived fields, the parsing rules of each asset, error
 * messages naming the file with its line or element, and text kept exactly and folded once for
 * search. The holder tests cover its status changes and signal counts.
 */
#include "qstring_printer.h"

#include "core/content/content_error.h"
#include "core/search/normalize_text.h"
#include "core/search/search_engine.h"
#include "data/content_loader/content_loader.h"
#include "state/content_graph_holder.h"
#include "support/screenshot.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

QString fixture(const QString& name)
{
    // Resolved against the source tree, so fixtures are read in place and never written to.
    return test::sourcePath(QStringLiteral("tests/content/fixtures/") + name);
}

// A copy of the valid fixture in which each listed asset is replaced by the
// given text, or removed when the text is null.
class FixtureCopy {
public:
    // The whole valid folder is copied first and the overrides are applied afterwards, in the
    // order given, so the other assets stay valid and only the listed ones change.
    explicit FixtureCopy(std::initializer_list<std::pair<QString, QByteArray>> overrides)
    {
        const QDir source(fixture(QStringLiteral("valid")));
        // Only plain files are copied; subfolders of the fixture are not.
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), path(name));
        for (const auto& [name, content] : overrides) {
            // Removing alone gives the missing-asset case; otherwise the file is written anew with
            // the given bytes, and it is closed when QFile leaves scope at the end of the
            // iteration, before any load.
            QFile::remove(path(name));
            if (content.isNull())
                continue;
            QFile file(path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }
    // Valid only while this object lives, since the temporary directory is deleted with it.
    QString folder() const { return _dir.path(); }

private:
    QString path(const QString& name) const { return _dir.filePath(name); }
    QTemporaryDir _dir;
};

// Only ContentError is caught, so any other exception fails the test. A successful load returns a
// marker, so contains and startsWith checks fail with a readable value.
QString loadError(const QString& folder)
{
    try {
        ContentLoader::loadFrom(folder);
    } catch (const ContentError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

QStringList accountIds(const ContentGraph& graph)
{
    // Ids come back in graph order, which is what the ordering tests compare.
    QStringList ids;
    for (const Account& account : graph.accounts)
        ids << account.id;
    return ids;
}

} // namespace

TEST(ContentLoader, BuildsTheGraphFromAValidCorpus)
{
    const ContentGraph graph = ContentLoader::loadFrom(fixture(QStringLiteral("valid")));

    // Sorted by reference code unit by code unit; each class header just before
    // its accounts; skipped records absent; a CRLF line still loads.
    EXPECT_EQ(accountIds(graph),
              (QStringList{"class-1", "a10", "a7x", "class-6", "a6", "a601", "a6011", "crlf"}));

    // Class headers are built by the loader: id "class-" plus the class number, reference equal to
    // that number, title equal to the class title, depth 0, isReal false.
    const Account* header = graph.accountById(QStringLiteral("class-6"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(*header, (Account{"class-6",
                                "6",
                                "Comptes de charges des activités ordinaires",
                                6,
                                "Comptes de charges des activités ordinaires",
                                "",
                                0,
                                false,
                                {},
                                "",
                                "DRAFT_REVIEW_REQUIRED"}));

    const Account* a601 = graph.accountById(QStringLiteral("a601"));
    ASSERT_NE(a601, nullptr);
    EXPECT_EQ(a601->title, "Achats de marchandises");
    EXPECT_EQ(a601->classNumber, 6);
    EXPECT_EQ(a601->parentReference, "60");
    EXPECT_EQ(a601->depth, 2);
    EXPECT_TRUE(a601->isReal);
    EXPECT_EQ(a601->sourceLabel, "KESTRALON 2017, page 12");
    EXPECT_EQ(a601->reviewStatus, "DRAFT_REVIEW_REQUIRED");
    EXPECT_TRUE(a601->body.toString().startsWith("COMPTE 601"));

    // Four text items, t0 to t3, as listed in the next test.
    EXPECT_EQ(graph.textItems.size(), 4);
    // Unknown ids give null from each lookup, not an exception.
    EXPECT_EQ(graph.accountById(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(graph.textItemById(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(graph.statementById(QStringLiteral("nope")), nullptr);
}

TEST(ContentLoader, DerivesAccountFields)
{
    const ContentGraph graph = ContentLoader::loadFrom(fixture(QStringLiteral("valid")));
    struct Case {
        const char* id;
        const char* title;
        int classNumber;
        const char* parent;
        int depth;
        const char* sourceLabel;
    };
    // Parent and depth follow the reference length: "6011" gives parent "601" and depth 3, "601"
    // gives "60" and 2, "6" gives "" and 0. Page labels keep the page as written, so "XII" and
    // "12.0" are not converted.
    const Case cases[] = {
        // "Compte 6011" is a placeholder: the framed first line of the body names it.
        {"a6011", "Achats dans la région", 6, "601", 3, "KESTRALON 2017, page 10"},
        {"a6", "Charges", 6, "", 0, "KESTRALON 2017, page XII"},
        // Empty title, body announcing nothing: the title stays empty.
        {"a10", "", 1, "1", 1, "KESTRALON 2017, page 12.0"},
        {"a7x", "Capital", 1, "1", 1, ""},
        {"crlf", "Compte 61", 6, "6", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Account* account = graph.accountById(QString::fromUtf8(c.id));
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->title, QString::fromUtf8(c.title));
        EXPECT_EQ(account->classNumber, c.classNumber);
        // The class title comes from the class number; this fixture holds only classes 1 and 6.
        EXPECT_EQ(account->classTitle, c.classNumber == 1 ? "Comptes de ressources durables"
                                                          : "Comptes de charges des activités ordinaires");
        EXPECT_EQ(account->parentReference, QString::fromUtf8(c.parent));
        EXPECT_EQ(account->depth, c.depth);
        EXPECT_EQ(account->sourceLabel, QString::fromUtf8(c.sourceLabel));
    }
    EXPECT_EQ(graph.accountById(QStringLiteral("a6011"))->reviewStatus, "REVIEWED");
}

TEST(ContentLoader, AccountTitleFallsBackOnTheBodyOrThePlaceholder)
{
    // t1 has no title, so the announcing body line gives "Achats". t2's placeholder title is
    // replaced even though its body line is lower case. In t3 the body announces 602, not 601, so
    // the placeholder stays. t4's first non-blank line announces nothing, so the title is built
    // from the reference. t5's own title wins.
    const FixtureCopy corpus({{"content_items.jsonl",
                               R"({"kind":"account","id":"t1","reference":"601","body":"COMPTE 601 : Achats"}
{"kind":"account","id":"t2","reference":"601","title":"Compte 601","body":"compte 601 : Achats"}
{"kind":"account","id":"t3","reference":"601","title":"Compte 601","body":"COMPTE 602 : Autre"}
{"kind":"account","id":"t4","reference":"601","body":"Contenu\nCOMPTE 601 : Achats"}
{"kind":"account","id":"t5","reference":"601","title":"Achats stockés","body":"COMPTE 601 : Achats"}
{"kind":"account","id":"t6","reference":"0","body":null,"source":{"printed_page_start":7.5}}
{"kind":"account","id":"t7","reference":"601","body":"\n \u00a0\n\u3000\ufeff\nCOMPTE 601 : Achats à l’étranger\nSuite"}
)"}});
    const ContentGraph graph = ContentLoader::loadFrom(corpus.folder());
    EXPECT_EQ(graph.accountById("t1")->title, "Achats");
    EXPECT_EQ(graph.accountById("t2")->title, "Achats");
    EXPECT_EQ(graph.accountById("t3")->title, "Compte 601");
    EXPECT_EQ(graph.accountById("t4")->title, "Compte 601");
    EXPECT_EQ(graph.accountById("t5")->title, "Achats stockés");
    // Blank lines, Unicode spaces included, come before the announcing one.
    EXPECT_EQ(graph.accountById("t7")->title, "Achats à l’étranger");
    // A class with no known title gets "Classe" and its number, both on the account and on its
    // header; page 7.5 stays as written.
    const Account* zero = graph.accountById("t6");
    EXPECT_EQ(zero->classTitle, "Classe 0");
    EXPECT_EQ(zero->sourceLabel, "KESTRALON 2017, page 7.5");
    EXPECT_EQ(graph.accountById("class-0")->title, "Classe 0");
    // The class-0 header and its account sort ahead of class 6.
    EXPECT_EQ(accountIds(graph),
              (QStringList{"class-0", "t6", "class-6", "t1", "t2", "t3", "t4", "t5", "t7"}));
}

TEST(ContentLoader, BuildsTextsPracticeExercisesAndStatements)
{
    const ContentGraph graph = ContentLoader::loadFrom(fixture(QStringLiteral("valid")));

    QStringList texts;
    for (const TextItem& item : graph.textItems)
        texts << item.id + u':' + item.sectionTitle;
    // By position (0 when absent); a later section with the same id wins; an
    // unknown section gives "".
    EXPECT_EQ(texts, (QStringList{"t0:", "t1:Cadre conceptuel", "t2:", "t3:Plan des comptes"}));
    // Fields in order are id, title, kind, section title, body, then source, position and review
    // status; t1's section title comes from its section record.
    EXPECT_EQ(*graph.textItemById("t1"),
              (TextItem{"t1", "", "definition", "Cadre conceptuel", {}, "Art. 1", 1, "OK"}));
    EXPECT_EQ(graph.textItemById("t3")->reviewStatus, "DRAFT_REVIEW_REQUIRED");

    ASSERT_EQ(graph.practiceItems.size(), 2);
    EXPECT_EQ(graph.practiceItems[0].pdfPages, (QList<qint64>{3, 4}));
    // Absent practice fields take defaults, with "unrated" and "DRAFT_REVIEW_REQUIRED" filled in.
    EXPECT_EQ(graph.practiceItems[1],
              (PracticeItem{"p2", "", "", "", {}, "unrated", "DRAFT_REVIEW_REQUIRED", {}}));

    ASSERT_EQ(graph.exercises.size(), 2);
    const Exercise& e1 = graph.exercises[0];
    EXPECT_EQ(e1.level, ExerciseLevel::maitrise);
    EXPECT_EQ(e1.type, ExerciseType::qcmMultiple);
    EXPECT_TRUE(e1.isStarterSet);
    EXPECT_EQ(e1.explanation, "Car.");
    EXPECT_EQ(e1.sourceRef, "p. 3");
    // The dump keeps "options" before "answer_indices", an order that alphabetical key sorting
    // would reverse, and the indices keep their order [2,0] rather than being sorted.
    EXPECT_EQ(e1.data.dump(), R"({"options":["A","B","C"],"answer_indices":[2,0]})");
    const Exercise& e2 = graph.exercises[1];
    // Case counts for the level; an unknown type falls back.
    EXPECT_EQ(e2.level, ExerciseLevel::decouverte);
    EXPECT_EQ(e2.type, ExerciseType::qcmSingle);
    EXPECT_FALSE(e2.isStarterSet);
    // A number with a fraction stays a float inside the exercise data.
    EXPECT_TRUE(e2.data["expected"].is_number_float());

    ASSERT_EQ(graph.statements.size(), 2);
    const FinancialStatement* bilan = graph.statementById("bilan");
    ASSERT_NE(bilan, nullptr);
    EXPECT_EQ(bilan->sourceRef, "p. 80");
    ASSERT_EQ(bilan->sections.size(), 2);
    // A section keeps its lines and subtotal; an empty section object gives an empty title, no
    // lines and a nullopt subtotal.
    EXPECT_EQ(bilan->sections[0], (StatementSection{"Actif",
                                                    {StatementLine{"AA", "Immobilisations", false},
                                                     StatementLine{"AB", "Amortissements", true}},
                                                    QString("Total actif")}));
    EXPECT_EQ(bilan->sections[1], (StatementSection{"", {}, std::nullopt}));
    // A statement with no sections loads with an empty list.
    EXPECT_TRUE(graph.statementById("resultat")->sections.isEmpty());
}

TEST(ContentLoader, FailsWithTheFirstErrorMet)
{
    struct Case {
        const char* asset;
        QByteArray content; // null: the asset is missing
        const char* error;
    };
    // Line numbers count every line of the file, blank lines included, while JSON arrays number
    // elements from 1 and nested sections and lines from 0. A key set to null counts as missing,
    // as "kind":null shows. Integers must be written as integers, so 5.0 and 5e0 are rejected.
    const Case cases[] = {
        {"test_items.jsonl", QByteArray(), "impossible de lire le fichier « test_items.jsonl »"},
        {"sections.jsonl", "{\"id\":\"s\",\"slug\":\"s\",\"title\":\"t\"}\n[]\n",
         "sections.jsonl, ligne 2 : un objet JSON est attendu"},
        // Blank lines count: the error names the line of the file.
        {"sections.jsonl", "\n{\"id\":\"s\",\"slug\":\"s\",\"title\":\"t\"}\n \n\n[]\n",
         "sections.jsonl, ligne 5 : un objet JSON est attendu"},
        {"sections.jsonl", "{\"id\":\"s\",\"title\":\"t\"}",
         "sections.jsonl, ligne 1 : clé « slug » manquante"},
        {"sections.jsonl", "{\"id\":\"s\",\"slug\":\"s\",\"title\":\"t\",\"position\":1.5}",
         "sections.jsonl, ligne 1 : « position » doit être un entier"},
        {"sections.jsonl", "{\"id\":\"s\",\"slug\":\"s\",\"title\":\"t\"",
         "sections.jsonl, ligne 1 : JSON invalide"},
        {"content_items.jsonl", "{\"kind\":\"account\",\"id\":\"a\",\"reference\":601}",
         "content_items.jsonl, ligne 1 : « reference » doit être une chaîne de caractères"},
        {"content_items.jsonl", "{\"kind\":6}", "« kind » doit être une chaîne de caractères"},
        {"content_items.jsonl", "{\"kind\":\"account\",\"reference\":\"601\"}", "clé « id » manquante"},
        {"content_items.jsonl", "{\"kind\":\"account\",\"id\":\"a\",\"reference\":\"601\",\"source\":12}",
         "« source » doit être un objet"},
        {"content_items.jsonl",
         "{\"kind\":\"account\",\"id\":\"a\",\"reference\":\"601\",\"is_published\":1}",
         "« is_published » doit être un booléen"},
        {"text_items.jsonl", "{\"id\":5,\"kind\":\"note\"}", "« id » doit être une chaîne de caractères"},
        {"text_items.jsonl", "{\"id\":\"t\",\"kind\":null}",
         "text_items.jsonl, ligne 1 : clé « kind » manquante"},
        {"text_items.jsonl", "{\"id\":\"t\",\"kind\":\"note\",\"position\":5.0}",
         "« position » doit être un entier"},
        {"text_items.jsonl", "{\"id\":\"t\",\"kind\":\"note\",\"position\":5e0}",
         "« position » doit être un entier"},
        {"practice_items.jsonl", "{\"id\":\"p\",\"source\":{\"pdf_pages\":[3,4.0]}}",
         "« source.pdf_pages » doit être un tableau d'entiers"},
        {"practice_items.jsonl", "{\"id\":\"p\",\"source\":{\"pdf_pages\":\"3\"}}",
         "« source.pdf_pages » doit être un tableau d'entiers"},
        {"test_items.jsonl", "{\"id\":\"q\",\"difficulty\":3}", "test_items.jsonl, ligne 1 : « difficulty »"},
        {"exercises_starter.json", "{}", "exercises_starter.json : un tableau JSON est attendu"},
        {"exercises_starter.json", "[1]", "exercises_starter.json, élément 1 : un objet JSON est attendu"},
        {"exercises_starter.json",
         "[{\"id\":\"e\",\"theme\":\"t\",\"level\":\"x\",\"type\":\"x\",\"prompt\":\"p\"}]",
         "exercises_starter.json, élément 1 : clé « data » manquante"},
        {"exercises_starter.json",
         "[{\"id\":\"e\",\"theme\":\"t\",\"level\":\"x\",\"type\":\"x\",\"prompt\":\"p\",\"data\":[]}]",
         "« data » doit être un objet"},
        {"exercises_starter.json", "[", "exercises_starter.json : JSON invalide"},
        {"financial_statements_starter.json", "[{\"id\":\"b\",\"title\":\"Bilan\"}]",
         "clé « kind » manquante"},
        {"financial_statements_starter.json",
         "[{\"id\":\"b\",\"title\":\"B\",\"kind\":\"k\",\"sections\":[3]}]",
         "élément 1 : sections[0] : un objet JSON est attendu"},
        {"financial_statements_starter.json",
         "[{\"id\":\"b\",\"title\":\"B\",\"kind\":\"k\",\"sections\":[{\"lines\":[{\"code\":1}]}]}]",
         "sections[0] : lines[0] : « code » doit être une chaîne de caractères"},
        {"financial_statements_starter.json",
         "[{\"id\":\"b\",\"title\":\"B\",\"kind\":\"k\",\"sections\":[{},{\"lines\":[{},{},{\"label\":[]}]}]}"
         "]",
         "élément 1 : sections[1] : lines[2] : « label » doit être une chaîne de caractères"},
        {"financial_statements_starter.json",
         "[{\"id\":\"b\",\"title\":\"B\",\"kind\":\"k\",\"sections\":[{\"subtotal\":false}]}]",
         "« subtotal » doit être une chaîne de caractères"},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy with one asset altered; the trace shows the asset and the
        // bytes written.
        SCOPED_TRACE(std::string(c.asset) + ": " + c.content.toStdString());
        const FixtureCopy corpus({{QString::fromUtf8(c.asset), c.content}});
        // loadError runs a second time only to print the actual message when the check fails.
        EXPECT_TRUE(loadError(corpus.folder()).contains(QString::fromUtf8(c.error)))
            << loadError(corpus.folder()).toStdString();
    }
}

TEST(ContentLoader, ReportsTheEarliestAssetInReadingOrder)
{
    // practice_items (step 6) is read before exercises (step 8).
    const FixtureCopy corpus({{"exercises_starter.json", "oops"}, {"practice_items.jsonl", "{\"id\":1}"}});
    // Both assets are broken, but the practice error is reported, so reading stops at the first
    // failure.
    EXPECT_TRUE(loadError(corpus.folder()).startsWith("practice_items.jsonl, ligne 1"));
    // In the missing_asset fixture, the missing test_items.jsonl is the failure reported.
    EXPECT_TRUE(loadError(fixture("missing_asset")).contains("test_items.jsonl"));
}

TEST(ContentLoader, SkipsBlankLinesOnlyWhenTheyAreWhiteSpace)
{
    // One valid record, wrapped in lines that hold only white space.
    const QByteArray record = "{\"id\":\"s\",\"slug\":\"s\",\"title\":\"t\"}";
    // Spaces, tabs, CR, NBSP, ideographic space and U+FEFF count as blank.
    const FixtureCopy blank(
        {{"sections.jsonl", "\n \t\r\n" + record + "\n\xC2\xA0\xE3\x80\x80\xEF\xBB\xBF\n\n"}});
    EXPECT_NO_THROW(ContentLoader::loadFrom(blank.folder()));
    // A non-blank line that is not JSON fails, even if it looks empty to JSON.
    const FixtureCopy zeroWidth({{"sections.jsonl", record + "\n\xE2\x80\x8B\n"}});
    EXPECT_TRUE(loadError(zeroWidth.folder()).startsWith("sections.jsonl, ligne 2 : JSON invalide"));
}

TEST(ContentLoader, KeepsALeadingByteOrderMarkInTexts)
{
    // Two forms are used: a raw byte-order mark before the title, and two escaped marks in the
    // body.
    const FixtureCopy corpus(
        {{"text_items.jsonl", "{\"id\":\"t\",\"kind\":\"note\",\"title\":\"\xEF\xBB\xBFTitre\","
                              "\"body\":\"\\ufeff\\ufeffCorps\"}"}});
    const ContentGraph graph = ContentLoader::loadFrom(corpus.folder());
    ASSERT_EQ(graph.textItems.size(), 1);
    // A leading mark is kept in the text rather than stripped, and a doubled one stays doubled.
    EXPECT_EQ(graph.textItems[0].title, QString(QChar(0xFEFF)) + "Titre");
    EXPECT_EQ(graph.textItems[0].body.toString(), QString(2, QChar(0xFEFF)) + "Corps");
}

// Loaded, the bodies of each list are kept once, folded, in list order, and
// the search index reads them there rather than folding its own copy.
template <typename T> void expectBodiesKeptFoldedOnce(const QList<T>& items, const FoldedColumn& indexed)
{
    ASSERT_FALSE(items.isEmpty());
    // Every body of the list must point at the same FoldedTextSet, and its index there must equal
    // the item's position in the list.
    const FoldedTextSet* set = items.front().body.set();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(indexed.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].body.set(), set) << i;
        EXPECT_EQ(items[i].body.indexInSet(), i);
        // The index's text at i is the normalizeText form of item i's body, so the column and the
        // list line up one to one.
        EXPECT_EQ(indexed.text(i), normalizeText(items[i].body.toString())) << i;
    }
}

TEST(ContentLoader, KeepsBodiesOnceFoldedForTheSearchIndex)
{
    const ContentGraph graph = ContentLoader::loadFrom(fixture(QStringLiteral("valid")));
    // The index is built from the graph's own lists, then compared with them.
    const SearchIndex index = SearchIndex::fold(graph.accounts, graph.statements, graph.textItems);
    expectBodiesKeptFoldedOnce(graph.accounts, index.accountBodies);
    expectBodiesKeptFoldedOnce(graph.textItems, index.textBodies);
}

// Bodies are kept as the UTF-8 of their unescaped JSON strings: escapes,
// accents, a character outside the BMP and a NUL come back exactly.
TEST(ContentLoader, KeepsBodiesExactlyAsWritten)
{
    const QByteArray escaped = R"(Ligne \"citée\"\n\tà \\ \/ \u00e9t\u00c9 \ud83d\ude00 \u0000fin é’)";
    // The expected text is built separately: the escapes decoded, the NUL added as a QChar so it
    // is not cut off, and the raw characters kept as they are.
    const QString expected =
        QStringLiteral("Ligne \"citée\"\n\tà \\ / étÉ \U0001F600 ") + QChar(0) + QStringLiteral("fin é’");
    const FixtureCopy corpus(
        {{"content_items.jsonl", R"({"kind":"account","id":"a","reference":"60","body":")" + escaped + "\"}"},
         {"text_items.jsonl", R"({"id":"t","kind":"note","body":")" + escaped + "\"}"},
         {"practice_items.jsonl", R"({"id":"p","context":")" + escaped + "\"}"}});
    const ContentGraph graph = ContentLoader::loadFrom(corpus.folder());
    ASSERT_NE(graph.accountById("a"), nullptr);
    ASSERT_EQ(graph.textItems.size(), 1);
    ASSERT_EQ(graph.practiceItems.size(), 1);
    EXPECT_EQ(graph.accountById("a")->body.toString(), expected);
    EXPECT_EQ(graph.textItems[0].body.toString(), expected);
    EXPECT_EQ(graph.practiceItems[0].context.toString(), expected);
    // view() gives UTF-8 bytes equal to the expected text's UTF-8, the NUL included.
    EXPECT_EQ(graph.practiceItems[0].context.view(), expected.toStdString());
}

// JSON allows an escaped lone surrogate, which no UTF-8 text can hold: the
// record keeps its text with U+FFFD in its place, and the rest of the corpus loads.
TEST(ContentLoader, ALoneSurrogateEscapeBecomesAReplacementCharacter)
{
    const FixtureCopy corpus(
        {{"text_items.jsonl", R"({"id":"t1","kind":"note","title":"a\ud800b\udc00c","body":"\ud83d"})"
                              "\n"
                              R"({"id":"t2","kind":"note","title":"\ud83d\ude00 \\ud800"})"}});
    const ContentGraph graph = ContentLoader::loadFrom(corpus.folder());
    ASSERT_EQ(graph.textItems.size(), 2);
    const QChar replacement(0xFFFD);
    // A lone high and a lone low surrogate are each replaced by a single U+FFFD, and the letters
    // around them stay.
    EXPECT_EQ(graph.textItems[0].title, QStringLiteral("a") + replacement + "b" + replacement + "c");
    EXPECT_EQ(graph.textItems[0].body.toString(), QString(replacement));
    // A pair stays a pair; an escaped backslash before "ud800" is not an escape.
    EXPECT_EQ(graph.textItems[1].title, QStringLiteral("\U0001F600 \\ud800"));
    // The rest of the corpus still loads, so a bad surrogate does not fail the load.
    EXPECT_FALSE(graph.accounts.isEmpty());
}

TEST(ContentLoader, LoadRunsOffTheCallingThreadAndRethrowsErrors)
{
    // load returns a task; runTask waits for it and hands back the shared graph.
    const auto graph = test::runTask(ContentLoader::load(fixture(QStringLiteral("valid"))));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->exercises.size(), 2);

    const FixtureCopy broken({{"sections.jsonl", "[]"}});
    try {
        test::runTask(ContentLoader::load(broken.folder()));
        // Reached only if the task completed without throwing.
        FAIL() << "expected a ContentError";
    } catch (const ContentError& error) {
        // The message equals what loadFrom gives for the same corpus.
        EXPECT_EQ(error.message(), "sections.jsonl, ligne 1 : un objet JSON est attendu");
    }
}

TEST(ContentGraphHolder, LoadsFailsAndReloadsOnInvalidate)
{
    // An empty override list gives an unchanged copy of the valid corpus, which the test can then
    // damage.
    FixtureCopy corpus({});
    ContentGraphHolder holder(corpus.folder());
    int changes = 0;
    QObject::connect(&holder, &ContentGraphHolder::changed, [&] { ++changes; });
    // Loading starts in the constructor, so the status is already loading before the event loop
    // runs.
    EXPECT_EQ(holder.status(), ContentGraphHolder::Status::loading);
    EXPECT_EQ(holder.graph(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !holder.isLoading(); }));
    EXPECT_EQ(holder.status(), ContentGraphHolder::Status::loaded);
    ASSERT_NE(holder.graph(), nullptr);
    EXPECT_EQ(changes, 1);

    // A broken corpus, then a retry after the fix: the retry reads every asset again.
    QFile::remove(corpus.folder() + "/text_items.jsonl");
    holder.invalidate();
    EXPECT_TRUE(holder.isLoading());
    // invalidate drops the published graph at once rather than keeping it until the reload ends.
    EXPECT_EQ(holder.graph(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !holder.isLoading(); }));
    EXPECT_EQ(holder.status(), ContentGraphHolder::Status::failed);
    EXPECT_EQ(holder.error(), "impossible de lire le fichier « text_items.jsonl »");

    QFile::copy(fixture("valid/text_items.jsonl"), corpus.folder() + "/text_items.jsonl");
    holder.invalidate();
    holder.invalidate(); // a second retry drops the load in flight
    ASSERT_TRUE(test::waitUntil([&] { return !holder.isLoading(); }));
    EXPECT_EQ(holder.status(), ContentGraphHolder::Status::loaded);
    EXPECT_TRUE(holder.error().isEmpty());
    // Six changes in all: one for the first load, then loading and failed for the first retry,
    // then one for each of the two invalidate calls and one for the final load. The dropped load
    // emits nothing.
    EXPECT_EQ(changes, 6);
}

// The graph is published first; its search index follows, and finds what a
// search over the lists themselves finds. A reload drops the old index.
TEST(ContentGraphHolder, BuildsTheSearchIndexOnceTheGraphIsPublished)
{
    ContentGraphHolder holder(fixture(QStringLiteral("valid")));
    std::optional<bool> indexedAtPublication;
    QObject::connect(&holder, &ContentGraphHolder::changed,
                     [&] { indexedAtPublication = holder.searchIndex() != nullptr; });
    int ready = 0;
    QObject::connect(&holder, &ContentGraphHolder::searchIndexReady, [&] { ++ready; });
    // The folded columns, then the complete index.
    ASSERT_TRUE(test::waitUntil([&] { return ready == 2; }));
    EXPECT_EQ(indexedAtPublication, false);
    const ContentGraph& graph = *holder.graph();
    for (const QString& query : {QStringLiteral("6"), QStringLiteral("achats"), QStringLiteral("bilan"),
                                 QStringLiteral("troisieme")}) {
        // Each query must give the same accounts, texts and statements through the index as
        // through a scan of the lists, with at least one hit.
        const SearchResults indexed = searchAll(query, *holder.searchIndex());
        const SearchResults scanned = searchAll(query, graph.accounts, graph.statements, graph.textItems);
        EXPECT_EQ(indexed.accounts, scanned.accounts) << query.toStdString();
        EXPECT_EQ(indexed.texts, scanned.texts) << query.toStdString();
        EXPECT_EQ(indexed.statements, scanned.statements) << query.toStdString();
        EXPECT_GT(indexed.total(), 0) << query.toStdString();
    }

    holder.invalidate();
    // The old index is dropped at once; ready then reaches 4 as the reload emits twice more.
    EXPECT_EQ(holder.searchIndex(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return ready == 4; }));
}

TEST(ContentLoader, LargeAssetsKeepFileOrderAndLineNumbers)
{
    // Large enough to be decoded in several chunks.
    QByteArray sections;
    QByteArray practice;
    // 60000 records of roughly 80 bytes each, with a blank line in the practice asset after
    // records 0, 1000 and so on: 60 blank lines in all. This pushes the practice asset above 4
    // MiB.
    const int count = 60000;
    for (int i = 0; i < count; ++i) {
        sections += "{\"id\":\"s" + QByteArray::number(i) + "\",\"slug\":\"x\",\"title\":\"" +
                    QByteArray(60, 'a') + "\"}\n";
        practice +=
            "{\"id\":\"p" + QByteArray::number(i) + "\",\"context\":\"" + QByteArray(60, 'b') + "\"}\n";
        if (i % 1000 == 0)
            practice += "\n";
    }
    ASSERT_GT(practice.size(), 4 * 1024 * 1024);
    const FixtureCopy corpus({{"sections.jsonl", sections}, {"practice_items.jsonl", practice}});
    const ContentGraph graph = ContentLoader::loadFrom(corpus.folder());
    ASSERT_EQ(graph.practiceItems.size(), count);
    // Every id in order shows that chunked decoding keeps the file order.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(graph.practiceItems[i].id, "p" + QString::number(i));

    // An error near the end names its line in the whole file (blank lines counted).
    QByteArray broken = sections;
    broken += "{\"id\":\"last\",\"slug\":\"x\"}\n";
    const FixtureCopy failing({{"sections.jsonl", broken}});
    EXPECT_EQ(loadError(failing.folder()),
              QStringLiteral("sections.jsonl, ligne %1 : clé « title » manquante").arg(count + 1));
}

// A repeated key counts by its last value (null: absent), however many keys
// the record holds; a page of any JSON type reads as the corpus wrote it.
TEST(ContentLoader, ReadsKeysByTheirLastValueAndPagesAsWritten)
{
    // 24 keys: title first "Court", then 20 extra keys, then title again "Large"; the section's
    // title is "Large".
    QByteArray wideSection = "{\"id\":\"s\",\"slug\":\"s\",\"title\":\"Court\"";
    for (int i = 0; i < 20; ++i)
        wideSection += ",\"extra" + QByteArray::number(i) + "\":" + QByteArray::number(i);
    wideSection += ",\"title\":\"Large\"}\n";
    const FixtureCopy corpus(
        {{"sections.jsonl", wideSection},
         {"text_items.jsonl",
          R"({"id":"x","section_id":"s","id":"t","kind":"note","title":"a","title":null})"},
         {"content_items.jsonl",
          R"({"kind":"account","id":"b","reference":"61","source":{"printed_page_start":true}}
{"kind":"account","id":"u","reference":"62","source":{"pdf_page_start":18446744073709551615}}
{"kind":"account","id":"l","reference":"63","source":{"printed_page_start":[1,2.0,"x"]}}
{"kind":"account","id":"n","reference":"64","source":{"printed_page_start":null,"pdf_page_start":"IV"}}
{"kind":"note","kind":"account","id":"k","reference":"65"}
)"}});
    const ContentGraph graph = ContentLoader::loadFrom(corpus.folder());
    ASSERT_EQ(graph.textItems.size(), 1);
    EXPECT_EQ(graph.textItems[0], (TextItem{"t", "", "note", "Large", {}, "", 0, "DRAFT_REVIEW_REQUIRED"}));
    const std::pair<const char*, const char*> pages[] = {
        {"b", "true"}, {"u", "18446744073709551615"}, {"l", "[1,2.0,\"x\"]"}, {"n", "IV"}};
    for (const auto& [id, page] : pages) {
        ASSERT_NE(graph.accountById(id), nullptr) << id;
        EXPECT_EQ(graph.accountById(id)->sourceLabel, "KESTRALON 2017, page " + QString::fromUtf8(page));
    }
    // kind is read from its last value, "account", so the record loads as an account.
    EXPECT_NE(graph.accountById("k"), nullptr);
}
