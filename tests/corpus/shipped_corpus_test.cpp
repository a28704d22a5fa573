/*
 * Every test reads one ContentGraph from shipped() and checks it against fixed counts, titles,
 * source labels and cross-references. One test runs the asynchronous load and compares its sizes
 * with the synchronous one. Others parse every body with ReferenceDocument to find bars the parser
 * left in paragraphs. Another checks that each group's rule names the accounts whose normal
 * balance runs against the majority of the group.
 */
#include "content/qstring_printer.h"

#include "core/content/content_error.h"
#include "core/content/domain.h"
#include "core/content/exercise_type.h"
#include "core/content/reference_document.h"
#include "data/content_loader/content_loader.h"
#include "support/task_runner.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// The corpus compiled into the program: it must load, and its shape is pinned
// so that an edit of the data files that drops or breaks records shows here.
namespace {

using Counts = std::map<std::string, int>;

const ContentGraph& shipped()
{
    // The function-local static loads once on first call. A ContentError is reported a single time
    // as a test failure and leaves an empty graph, so later tests fail their expectations instead
    // of throwing.
    static const ContentGraph graph = [] {
        try {
            return ContentLoader::loadFrom(ContentLoader::defaultFolder());
        } catch (const ContentError& error) {
            ADD_FAILURE() << "shipped corpus failed to load: " << error.message().toStdString();
            return ContentGraph{};
        }
    }();
    return graph;
}

std::string str(const QString& text)
{
    return text.toStdString();
}

QSet<QString> accountNumbers(const ContentGraph& graph)
{
    // Only records with isReal set contribute their reference, and references shared by several
    // records collapse into one entry.
    QSet<QString> numbers;
    for (const Account& account : graph.accounts)
        if (account.isReal)
            numbers.insert(account.reference);
    return numbers;
}

// Text left in a paragraph with a "|" is a table or a frame that the parser
// did not recognise.
QStringList strayPipes(const QString& body, const std::optional<QString>& number)
{
    QStringList stray;
    // The number reaches parse so an account's own title line is dropped before looking for bars.
    // Each stray paragraph is cut to 80 characters to keep the failure message short.
    for (const ReferenceBlock& block : ReferenceDocument::parse(body, number))
        if (const auto* paragraph = std::get_if<ReferenceParagraph>(&block);
            paragraph && paragraph->text.contains(u'|'))
            stray << paragraph->text.left(80);
    return stray;
}

} // namespace

TEST(ShippedCorpus, LoadsThroughTheAsynchronousPathLikeTheApplication)
{
    auto task = ContentLoader::load();
    // The task's result must be non-null and hold as many accounts and exercises as the graph that
    // shipped() loaded synchronously.
    const std::shared_ptr<const ContentGraph> graph = test::runTask(std::move(task));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->accounts.size(), shipped().accounts.size());
    EXPECT_EQ(graph->exercises.size(), shipped().exercises.size());
}

TEST(ShippedCorpus, AccountsByClass)
{
    Counts real;
    Counts headers;
    // Each account counts under its class digit, in one map or the other depending on isReal. The
    // expected real counts add up to 605 accounts, with one header record per class.
    for (const Account& account : shipped().accounts)
        (account.isReal ? real : headers)[std::to_string(account.classNumber)]++;

    const Counts expected{{"1", 63},  {"2", 94}, {"3", 45}, {"4", 87}, {"5", 44},
                          {"6", 124}, {"7", 54}, {"8", 47}, {"9", 47}};
    EXPECT_EQ(real, expected);
    const Counts oneHeaderPerClass{{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1},
                                   {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}};
    EXPECT_EQ(headers, oneHeaderPerClass);
    // Records of other kinds in the same file are not accounts.
    EXPECT_EQ(shipped().accountById(QStringLiteral("intro-plan-de-comptes")), nullptr);
}

TEST(ShippedCorpus, EveryAccountHasAResolvedTitleAndItsOwnPassagesAreFew)
{
    QMap<QString, int> passages;
    for (const Account& account : shipped().accounts) {
        SCOPED_TRACE(str(account.id));
        EXPECT_FALSE(account.title.isEmpty());
        // A title equal to "Compte " plus the reference is the placeholder, so it counts as
        // unresolved.
        EXPECT_NE(account.title, QStringLiteral("Compte ") + account.reference);
        // Only real accounts are counted per reference; a count above one means several records
        // share that number.
        if (account.isReal)
            passages[account.reference]++;
    }
    QStringList shared;
    for (auto it = passages.cbegin(); it != passages.cend(); ++it)
        if (it.value() > 1)
            shared << it.key();
    // QMap iterates its keys in order, so the shared references come out sorted.
    EXPECT_EQ(shared, (QStringList{QStringLiteral("281"), QStringLiteral("401"), QStringLiteral("512"),
                                   QStringLiteral("601")}));

    // Titles read from the body's own heading line: no title key, and the
    // "Compte n" placeholder.
    struct Case {
        const char* id;
        const char* title;
    };
    for (const Case& c :
         {Case{"acc-512", "Banques"}, Case{"acc-445", "État, taxes sur le chiffre d'affaires"},
          Case{"acc-625", "Primes d'assurances"}, Case{"acc-931", "Charges reclassées"}}) {
        const Account* account = shipped().accountById(QString::fromUtf8(c.id));
        ASSERT_NE(account, nullptr) << c.id;
        EXPECT_EQ(account->title, QString::fromUtf8(c.title));
    }
}

TEST(ShippedCorpus, SourceLabelsFollowThePagesGiven)
{
    struct Case {
        const char* id;
        const char* label;
    };
    // Two records with reference 601 each keep their own page, and acc-931 must have an empty
    // label.
    for (const Case& c :
         {Case{"acc-601", "KESTRALON 2017, page 164"}, Case{"acc-601-b", "KESTRALON 2017, page 22"},
          Case{"acc-2182", "KESTRALON 2017, page 95"}, Case{"acc-931", ""}}) {
        const Account* account = shipped().accountById(QString::fromUtf8(c.id));
        ASSERT_NE(account, nullptr) << c.id;
        EXPECT_EQ(account->sourceLabel, QString::fromUtf8(c.label)) << c.id;
    }
}

TEST(ShippedCorpus, TextsByKindAllInASection)
{
    Counts kinds;
    int withoutSection = 0;
    for (const TextItem& text : shipped().textItems) {
        kinds[str(text.kind)]++;
        if (text.sectionTitle.isEmpty())
            ++withoutSection;
    }
    // The six kinds total 98 text items.
    const Counts expected{{"article", 61}, {"chapitre", 8},     {"definition", 20},
                          {"section", 3},  {"sous-section", 3}, {"titre", 3}};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(withoutSection, 2); // the foreword and the appendix
}

TEST(ShippedCorpus, ExercisesByTypeAndTheme)
{
    Counts types;
    Counts themes;
    for (const Exercise& exercise : shipped().exercises) {
        // Types count under the strings exerciseTypeWireName gives. Both the type map and the
        // theme map total 70 exercises.
        types[str(exerciseTypeWireName(exercise.type))]++;
        themes[str(exercise.theme)]++;
    }
    const Counts expectedTypes{{"association", 7},    {"calculation", 17}, {"find_the_rule", 4},
                               {"ordering", 4},       {"qcm_multiple", 5}, {"qcm_single", 11},
                               {"select_account", 7}, {"short_answer", 6}, {"true_false", 9}};
    EXPECT_EQ(types, expectedTypes);
    const Counts expectedThemes{{"Organisation comptable et principes", 12},
                                {"Plan comptable et classes", 12},
                                {"Fonctionnement des comptes", 12},
                                {"États financiers du système normal", 12},
                                {"Travaux d'inventaire", 6},
                                {"Système minimal de trésorerie", 4},
                                {"Opérations spécifiques", 4},
                                {"Comptes consolidés et combinés", 4},
                                {"Définitions et cadre conceptuel", 4}};
    EXPECT_EQ(themes, expectedThemes);

    // The four scored domains are scored by theme name: each must have exercises.
    for (Domain domain : {Domain::organisationEtPrincipes, Domain::planComptableEtClasses,
                          Domain::fonctionnementDesComptes, Domain::etatsFinanciersSystemeNormal})
        EXPECT_GE(themes[str(domainLabel(domain))], 10) << str(domainLabel(domain));
}

// A group body that states one rule for its accounts must name every account
// whose normal balance goes the other way, or it teaches that account wrongly.
TEST(ShippedCorpus, GroupBodiesNameTheAccountsWhoseBalanceDiffers)
{
    // The pattern captures which way the normal balance goes; \s* lets any white space, no-break
    // included, sit around the colon. Being static, it is compiled once.
    static const QRegularExpression normalBalance(QStringLiteral("Solde normal\\s*:\\s*(débiteur|créditeur)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QMap<QString, QMap<QString, QStringList>> balancesByGroup;
    QMap<QString, QString> groupRules;
    for (const Account& account : shipped().accounts) {
        if (!account.isReal)
            continue;
        const QString body = account.body.toString();
        // A two-digit reference is a group: its rule text is the body from "Fonctionnement" on.
        if (account.reference.size() == 2) {
            groupRules[account.reference] = body.mid(body.indexOf(QStringLiteral("Fonctionnement")));
        } else if (account.reference.size() == 3) {
            const QRegularExpressionMatch match = normalBalance.match(body);
            if (match.hasMatch())
                balancesByGroup[account.reference.left(2)][match.captured(1)] << account.reference;
        }
    }
    for (auto group = balancesByGroup.cbegin(); group != balancesByGroup.cend(); ++group) {
        // A group whose accounts all share one balance has nothing to check.
        if (group->size() < 2)
            continue;
        // QMap orders its keys, so first() is the "créditeur" list and last() the "débiteur" list,
        // since c sorts before d.
        const QStringList& oneWay = group->first();
        const QStringList& otherWay = group->last();
        if (oneWay.size() == otherWay.size())
            continue; // no rule for the group: it describes each side
        // The smaller side holds the exceptions. With 5 débiteur and 1 créditeur accounts, only
        // the créditeur one must appear in the group rule, as a whole word through \b.
        const QStringList& exceptions = oneWay.size() < otherWay.size() ? oneWay : otherWay;
        for (const QString& number : exceptions)
            EXPECT_TRUE(
                groupRules[group.key()].contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(number))))
                << "group " << str(group.key()) << " does not name " << str(number);
    }
}

TEST(ShippedCorpus, AccountQuestionsNameAccountsOfTheChart)
{
    const QSet<QString> numbers = accountNumbers(shipped());
    for (const Exercise& exercise : shipped().exercises) {
        if (exercise.type != ExerciseType::selectAccount)
            continue;
        SCOPED_TRACE(str(exercise.id));
        // at and get throw when a key is missing or not a string, and the exception fails the
        // test.
        const QString answer = QString::fromStdString(exercise.data.at("answer_number").get<std::string>());
        EXPECT_TRUE(numbers.contains(answer)) << str(answer);
        bool offered = false;
        for (const auto& option : exercise.data.at("options")) {
            const QString number = QString::fromStdString(option.at("number").get<std::string>());
            EXPECT_TRUE(numbers.contains(number)) << str(number);
            // The expected answer must also be one of the numbers offered.
            offered = offered || number == answer;
        }
        EXPECT_TRUE(offered);
    }
}

TEST(ShippedCorpus, StatementsAndGuidedItems)
{
    QStringList titles;
    int contraLines = 0;
    for (const FinancialStatement& statement : shipped().statements) {
        titles << statement.title;
        for (const StatementSection& section : statement.sections)
            for (const StatementLine& line : section.lines)
                contraLines += line.isContra ? 1 : 0;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Bilan"), QStringLiteral("Compte de résultat"),
                                   QStringLiteral("Tableau des flux de trésorerie"),
                                   QStringLiteral("Tableau de variation des capitaux propres")}));
    // At least one line in some statement must be marked as a contra line.
    EXPECT_GT(contraLines, 0);

    // Exactly 22 practice items, each with a question, an answer and at least one PDF page.
    EXPECT_EQ(shipped().practiceItems.size(), 22);
    for (const PracticeItem& item : shipped().practiceItems) {
        SCOPED_TRACE(str(item.id));
        EXPECT_FALSE(item.question.isEmpty());
        EXPECT_FALSE(item.answer.isEmpty());
        EXPECT_FALSE(item.pdfPages.isEmpty());
    }
}

TEST(ShippedCorpus, EveryTableAndFrameIsRecognised)
{
    // Only accounts pass a number, so their own title line goes before bars are sought. Text items
    // and practice contexts have no account.
    for (const Account& account : shipped().accounts)
        EXPECT_EQ(strayPipes(account.body.toString(), account.reference), QStringList{}) << str(account.id);
    for (const TextItem& text : shipped().textItems)
        EXPECT_EQ(strayPipes(text.body.toString(), std::nullopt), QStringList{}) << str(text.id);
    for (const PracticeItem& item : shipped().practiceItems)
        EXPECT_EQ(strayPipes(item.context.toString(), std::nullopt), QStringList{}) << str(item.id);
}
