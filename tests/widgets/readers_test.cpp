// The reader blocks, the source and reading-comfort sheets and the sepia
// scope, used as a reader would.

#include "data/local_store/app_state_store.h"
#include "looks.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/text.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/reference_text.h"

#include <QAccessible>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Fixture: an app-state notifier built from real providers over a fake preference store, plus a
// margin-free window that each test fills.
struct Readers : testing::Test {
    platform::PluginRegistry registry;
    Providers providers{registry,
                        std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>())};
    AppStateNotifier& notifier = providers.appStateNotifier();
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);

    void SetUp() override
    {
        // The theme controller is a single shared instance, so each test starts from the light
        // theme.
        ui::ThemeController::instance().setTheme(AppTheme::light(), false);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void showWindow(int width = 900, int height = 800)
    {
        window.resize(width, height);
        window.show();
        QApplication::processEvents();
    }
    // Finds the first BottomSheet anywhere under the window, or null when none is open.
    ui::BottomSheet* openSheet() const { return window.findChild<ui::BottomSheet*>(); }
    // Looks a descendant up by object name, cast to `T`, or null when missing.
    template <class T = QWidget> T* named(QWidget* in, const char* name) const
    {
        return in->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(Readers, ReaderListWidthAndMarginsFollowTheWindow)
{
    auto* list =
        new ui::ReaderList({new ui::ReaderHeading(QStringLiteral("Achats"), QStringLiteral("Compte"))});
    layout->addWidget(list);
    const struct {
        int window;
        int maxWidth;
        int margin;
    } rows[] = {{767, 752, 16}, {768, 900, 24}, {1199, 900, 24}, {1200, 1040, 32}, {1600, 1040, 32}};
    showWindow(1000);
    for (const auto& row : rows) {
        window.resize(row.window, 700);
        QApplication::processEvents();
        EXPECT_EQ(list->metrics().maxWidth, row.maxWidth) << row.window;
        EXPECT_EQ(list->metrics().margin, row.margin) << row.window;
        // The column takes the cap, unless the viewport is narrower.
        EXPECT_EQ(list->column()->width(), std::min(row.maxWidth, list->scrollArea()->viewport()->width()))
            << row.window;
        auto* heading = list->findChild<ui::ReaderHeading*>();
        // The heading sits one margin in from both the left and top edges of the column.
        EXPECT_EQ(heading->mapTo(list->column(), QPoint(0, 0)), QPoint(row.margin, row.margin)) << row.window;
        // Centred at the top.
        const int left = list->column()->mapTo(list, QPoint(0, 0)).x();
        // The column is centred in the viewport, to within a pixel of rounding. For example, with
        // a 1600 window the column is 1040 wide, so its left edge is half the spare viewport
        // width.
        EXPECT_NEAR(left, (list->scrollArea()->viewport()->width() - list->column()->width()) / 2, 1)
            << row.window;
    }
}

TEST_F(Readers, HeadingLinesAndAccessibleHeading)
{
    auto* full = new ui::ReaderHeading(QStringLiteral("Achats de marchandises"), QStringLiteral("Compte"),
                                       QStringLiteral("Classe 6"), QStringLiteral("601"));
    auto* bare = new ui::ReaderHeading(QStringLiteral("Les stocks"), QStringLiteral("Lecture guidée"));
    layout->addWidget(full);
    layout->addWidget(bare);
    layout->addStretch();
    showWindow(700, 500);
    // The kicker joins the kind and the meta with " · ".
    EXPECT_EQ(full->kickerLine()->text(), QStringLiteral("Compte · Classe 6"));
    ASSERT_NE(full->numberText(), nullptr);
    EXPECT_EQ(full->numberText()->text(), QStringLiteral("601"));
    EXPECT_EQ(full->titleText()->palette().color(QPalette::WindowText), QColor::fromRgb(0x0B5CAD));
    // With no meta the kicker is the kind alone, and with no number there is no number label.
    EXPECT_EQ(bare->kickerLine()->text(), QStringLiteral("Lecture guidée")) << "no separator without meta";
    EXPECT_EQ(bare->numberText(), nullptr);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(full->titleText());
    ASSERT_NE(a11y, nullptr);
    // The title is exposed to assistive technology as a heading named by its text.
    EXPECT_EQ(a11y->role(), QAccessible::Heading);
    EXPECT_EQ(a11y->text(QAccessible::Name), QStringLiteral("Achats de marchandises"));
}

// Every wrapped line of every block stays inside its card, whatever the
// width and the text size: no height may come from the unwrapped text.
TEST_F(Readers, WrappedTextGrowsItsBlock)
{
    const QString longTitle =
        QStringLiteral("Fournisseurs, dettes en compte, effets à payer et factures non parvenues");
    const QString longText = QStringLiteral(
        "Ce compte enregistre les dettes envers les fournisseurs de biens et de services liés à "
        "l’exploitation, jusqu’à leur règlement complet, y compris les avances reçues.");
    auto* heading =
        new ui::ReaderHeading(longTitle, QStringLiteral("Compte"),
                              QStringLiteral("Classe 4 · Comptes de tiers"), QStringLiteral("401"));
    auto* body = new ui::ReaderBody(longText, QStringLiteral("Texte de référence du compte fournisseurs"));
    auto* teaching = new ui::TeachingBlock(longText, QStringLiteral("Explication pédagogique du compte 401"));
    auto* source = new ui::SourceBlock(longText, QString());
    auto* list = new ui::ReaderList({heading, body, teaching, source});
    layout->addWidget(list);
    const QList<QWidget*> blocks{heading, body, teaching, source};
    const struct {
        int width;
        double scale;
    } rows[] = {{480, 2.0}, {820, 2.0}, {820, 1.0}, {1280, 2.0}, {480, 1.0}};
    showWindow(480, 600);
    for (const auto& row : rows) {
        ui::ThemeController::instance().setTheme(AppTheme::light().withTextScale(row.scale), false);
        window.resize(row.width, 600);
        // Waits for the theme change and the resize to reach every layout before measuring.
        QTest::qWait(50);
        for (QWidget* block : blocks) {
            const QRect card = block->contentsRect();
            for (ui::Text* text : block->findChildren<ui::Text*>()) {
                const QString where = QStringLiteral("%1 @%2 ×%3: %4")
                                          .arg(block->objectName())
                                          .arg(row.width)
                                          .arg(row.scale)
                                          .arg(text->text());
                if (text->wordWrap()) {
                    // A wrapping label must be at least as tall as its text needs at its current
                    // width.
                    EXPECT_GE(text->height(), text->heightForWidth(text->width())) << where.toStdString();
                }
                const QRect inBlock(text->mapTo(block, QPoint(0, 0)), text->size());
                // Each label's rectangle, in block coordinates, lies inside the block's contents
                // rectangle.
                EXPECT_TRUE(card.contains(inBlock)) << where.toStdString();
                // The wrapped text itself fits the label.
                const QRect drawn = text->fontMetrics().boundingRect(
                    QRect(0, 0, text->contentsRect().width(), 100000), Qt::TextWordWrap, text->text());
                // Measures the text wrapped at the label's content width, in an effectively
                // unbounded height, and compares that with the height the label has.
                EXPECT_LE(drawn.height(), text->contentsRect().height()) << where.toStdString();
            }
        }
        ui::ReferenceText* reference = body->referenceText();
        // The reference text of the body follows the same height-for-width rule and stays inside
        // its block.
        EXPECT_GE(reference->height(), reference->heightForWidth(reference->width())) << row.width;
        EXPECT_TRUE(
            body->contentsRect().contains(QRect(reference->mapTo(body, QPoint(0, 0)), reference->size())))
            << row.width;
        // The title does wrap onto several lines, so the case is a real one.
        if (row.scale == 2.0) {
            // At 2.0 scale the title spans more than two lines, so wrapping is really exercised.
            EXPECT_GT(heading->titleText()->height(), 2 * heading->titleText()->fontMetrics().height());
        }
        // Blocks do not overlap.
        for (int i = 1; i < blocks.size(); ++i)
            EXPECT_GE(blocks[i]->y(), blocks[i - 1]->geometry().bottom() + 1) << row.width;
    }
}

// A source block with no source text shows a fallback line with no link and no button. Its status
// is never displayed in the block itself.
TEST_F(Readers, SourceBlockWithoutSourceOffersNoSheet)
{
    auto* empty = new ui::SourceBlock(QString(), QStringLiteral("VALIDATED"));
    layout->addWidget(empty);
    showWindow(700, 400);
    EXPECT_EQ(empty->sourceText()->text(), QStringLiteral("Référence indisponible"));
    EXPECT_EQ(empty->sourceLink(), nullptr);
    EXPECT_FALSE(empty->findChildren<QAbstractButton*>().size());
    for (QLabel* label : empty->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("VALIDATED")) << "the block never shows the status";
}

// Status wording in the source sheet: no stored status means no status section, the draft status
// gets a French wording, and VALIDATED is shown as stored.
TEST_F(Readers, SourceSheetStatusWording)
{
    const struct {
        QString stored;
        QString shown; // empty: no status section
    } rows[] = {
        {QString(), QString()},
        {QStringLiteral("DRAFT_REVIEW_REQUIRED"), QStringLiteral("Brouillon — non validé pour publication")},
        {QStringLiteral("VALIDATED"), QStringLiteral("VALIDATED")},
    };
    auto* block = new ui::SourceBlock(QStringLiteral("KESTRALON, art. 211-1"), QString());
    layout->addWidget(block);
    layout->addStretch();
    showWindow(800, 700);
    for (const auto& row : rows) {
        ui::BottomSheet* sheet =
            ui::showSourceSheet(block, QStringLiteral("KESTRALON, art. 211-1"), row.stored);
        QApplication::processEvents();
        QWidget* content = sheet->content();
        auto* status = named<ui::Text>(content, "sourceSheetStatus");
        // With no status, both the status text and its heading are absent.
        if (row.shown.isEmpty()) {
            EXPECT_EQ(status, nullptr);
            EXPECT_EQ(named(content, "sourceSheetStatusHeading"), nullptr);
        } else {
            ASSERT_NE(status, nullptr) << row.stored.toStdString();
            EXPECT_EQ(status->text(), row.shown);
            EXPECT_EQ(named<ui::Text>(content, "sourceSheetStatusHeading")->text(),
                      QStringLiteral("Statut éditorial"));
        }
        EXPECT_EQ(named<ui::Text>(content, "sourceSheetText")->text(),
                  QStringLiteral("KESTRALON, art. 211-1"));
        bool disclaimer = false;
        for (QLabel* label : content->findChildren<QLabel*>())
            disclaimer |=
                label->text() ==
                QStringLiteral("La source officielle de référence reste le texte KESTRALON applicable.");
        EXPECT_TRUE(disclaimer);
        // Screenshots are taken only for the draft row, which shows the full status section.
        if (row.stored == QStringLiteral("DRAFT_REVIEW_REQUIRED"))
            looks::grabAll(window, QStringLiteral("source_sheet"));
        // Tracks the sheet so the test can check that closing destroys it.
        QPointer<ui::BottomSheet> guard(sheet);
        ui::Button* close = nullptr;
        for (auto* b : content->findChildren<ui::Button*>())
            if (b->text() == QStringLiteral("Fermer"))
                close = b;
        ASSERT_NE(close, nullptr);
        // The close button spans more than three quarters of the sheet content.
        EXPECT_GT(close->width(), content->width() * 3 / 4) << "stretched to the full width";
        QTest::mouseClick(close, Qt::LeftButton);
        // The sheet is expected to be destroyed through deferred deletion, so pending deferred
        // deletes are flushed before the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    // "Voir la source" opens the sheet with the block's source.
    QTest::mouseClick(block->sourceLink(), Qt::LeftButton);
    // The click on the block's source link opens a sheet under the window showing that same source
    // text.
    ASSERT_NE(openSheet(), nullptr);
    EXPECT_EQ(named<ui::Text>(openSheet()->content(), "sourceSheetText")->text(),
              QStringLiteral("KESTRALON, art. 211-1"));
}

// Each row gives a stored percent, then the expected size line, slider index, button states and
// the percent each button then saves. The drag at the end shows the six slider steps 75, 90, 100,
// 125, 150 and 200 at indices 0 to 5. The stored 110 is expected to put the slider at 0, disable
// decrease, and make increase save 90.
TEST_F(Readers, ReadingSheetSteps)
{
    const struct {
        int stored;
        QString line;
        int slider;
        bool canDecrease;
        int afterDecrease;
        bool canIncrease;
        int afterIncrease;
    } rows[] = {
        {75, QStringLiteral("Taille du texte : 75%"), 0, false, 0, true, 90},
        {200, QStringLiteral("Taille du texte : 200%"), 5, true, 150, false, 0},
        {110, QStringLiteral("Taille du texte : 110%"), 0, false, 0, true, 90},
        {125, QStringLiteral("Taille du texte : 125%"), 3, true, 100, true, 150},
    };
    auto* button = new ui::ReadingModeButton(notifier);
    layout->addWidget(button, 0, Qt::AlignRight | Qt::AlignTop);
    showWindow(800, 700);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Confort de lecture"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(openSheet(), nullptr);
    auto* sheet = qobject_cast<ui::ReadingModeSheet*>(openSheet()->content());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->decreaseButton()->toolTip(), QStringLiteral("Réduire"));
    EXPECT_EQ(sheet->increaseButton()->toolTip(), QStringLiteral("Agrandir"));
    for (const auto& row : rows) {
        // The sheet is checked right after the notifier changes, with no event processing, so it
        // must update synchronously.
        notifier.setTextScalePercent(row.stored);
        EXPECT_EQ(sheet->sizeLine()->text(), row.line);
        EXPECT_EQ(sheet->slider()->value(), row.slider) << row.stored;
        EXPECT_EQ(sheet->decreaseButton()->isEnabled(), row.canDecrease) << row.stored;
        EXPECT_EQ(sheet->increaseButton()->isEnabled(), row.canIncrease) << row.stored;
        if (row.stored == 110)
            test::grabToPng(window, QStringLiteral("reading_sheet_110"));
        if (row.canDecrease) {
            QTest::mouseClick(sheet->decreaseButton(), Qt::LeftButton);
            EXPECT_EQ(notifier.state().textScalePercent, row.afterDecrease);
            // Restores the stored value so that the increase starts from the row's own percent.
            notifier.setTextScalePercent(row.stored);
        }
        if (row.canIncrease) {
            QTest::mouseClick(sheet->increaseButton(), Qt::LeftButton);
            EXPECT_EQ(notifier.state().textScalePercent, row.afterIncrease);
        }
    }

    // Dragging across the whole slider saves every step in turn.
    notifier.setTextScalePercent(75);
    QList<int> saved;
    // Records each change of the text scale, ignoring state changes that leave it unchanged.
    QObject::connect(&notifier, &AppStateNotifier::stateChanged, &window,
                     [&](const AppState& s, const AppState& p) {
                         if (s.textScalePercent != p.textScalePercent)
                             saved << s.textScalePercent;
                     });
    ui::StepSlider* slider = sheet->slider();
    // Presses at step 0, then passes through every step position in order and releases on the last
    // one. Each step crossed must be saved once, in order.
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->positionOf(0).toPoint());
    for (int v = 1; v <= 5; ++v)
        QTest::mouseMove(slider, slider->positionOf(v).toPoint());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->positionOf(5).toPoint());
    EXPECT_EQ(saved, (QList<int>{90, 100, 125, 150, 200}));
}

TEST_F(Readers, SepiaChangesOnlyTheReaderBeneathTheSheet)
{
    auto* outside = new ui::Text(QStringLiteral("Accueil"));
    auto* body = new ui::ReaderBody(QStringLiteral("## Contenu\nLe compte enregistre les achats."),
                                    QStringLiteral("Texte de référence"));
    auto* scope = new ui::SepiaReaderScope(notifier, body);
    auto* button = new ui::ReadingModeButton(notifier);
    layout->addWidget(button, 0, Qt::AlignRight);
    layout->addWidget(outside);
    layout->addWidget(scope);
    showWindow(800, 700);
    EXPECT_FALSE(scope->isSepia());
    // Before sepia, the body's reader colours carry the light theme's heading accent.
    EXPECT_EQ(ui::readerColorsOf(body).headingAccent, QColor::fromRgb(0x0B5CAD));

    QTest::mouseClick(button, Qt::LeftButton);
    auto* sheet = qobject_cast<ui::ReadingModeSheet*>(openSheet()->content());
    ui::SegmentedControl* choice = sheet->themeChoice();
    // Clicks the second segment of the theme choice, which turns reading sepia on.
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->segmentRect(1).center());
    EXPECT_TRUE(notifier.state().readingSepia);
    EXPECT_EQ(choice->selectedIndex(), 1);
    EXPECT_TRUE(scope->isSepia());
    EXPECT_EQ(ui::readerColorsOf(body).headingAccent, QColor::fromRgb(0x6B4423));
    // The sepia theme reaches widgets inside the scope, down to the reference text's surface
    // colour.
    EXPECT_EQ(ui::currentTheme(body->referenceText()).color(ColorRole::Surface), QColor::fromRgb(0xF8F1E1));
    // A widget outside the scope keeps the standard theme.
    EXPECT_EQ(ui::currentTheme(outside).readerColors.headingAccent, QColor::fromRgb(0x0B5CAD))
        << "outside the reader the standard theme stays";
    // Samples a pixel near the scope's bottom-left corner to check the sepia background that is
    // actually painted.
    EXPECT_EQ(scope->grab().toImage().pixelColor(1, scope->height() - 2), QColor::fromRgb(0xF4ECD8));
    test::grabToPng(window, QStringLiteral("reading_sheet_sepia"));

    // The first segment switches back to the standard reader colours.
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->segmentRect(0).center());
    EXPECT_FALSE(scope->isSepia());
    EXPECT_EQ(ui::readerColorsOf(body).headingAccent, QColor::fromRgb(0x0B5CAD));
}

TEST_F(Readers, ReadingPageLooks)
{
    const QString text =
        QStringLiteral("COMPTE 601 : Achats\n"
                       "Fonctionnement\n"
                       "Le compte 601 est débité du montant des achats.\nIl est crédité des retours.\n\n"
                       "|  Montant exigible   |\n\n"
                       "Compte | Libellé | Sens\n--- | --- | ---\n601 | Achats stockés | Débit\n6037 | "
                       "Variation | Crédit\n\n"
                       "## Contrôle\nVérifier la concordance.");
    auto* list = new ui::ReaderList({
        new ui::ReaderHeading(QStringLiteral("Achats"), QStringLiteral("Compte"), QStringLiteral("Classe 6"),
                              QStringLiteral("601")),
        new ui::ReaderBody(text, QStringLiteral("Texte de référence"), QStringLiteral("601")),
        new ui::TeachingBlock(QStringLiteral("Les achats sont des charges de l'exercice."),
                              QStringLiteral("Comprendre la réponse")),
        new ui::SourceBlock(QStringLiteral("KESTRALON, art. 946-60"),
                            QStringLiteral("DRAFT_REVIEW_REQUIRED")),
    });
    auto* body = list->findChild<ui::ReaderBody*>();
    auto* teaching = list->findChild<ui::TeachingBlock*>();
    // The teaching block's title uses its own accent colour, and its body text can be selected
    // with the mouse.
    EXPECT_EQ(teaching->titleText()->palette().color(QPalette::WindowText), QColor::fromRgb(0x087A62));
    EXPECT_TRUE(teaching->bodyText()->textInteractionFlags() & Qt::TextSelectableByMouse);
    layout->addWidget(list);
    showWindow(900, 1500);
    // Given the number "601", the body drops the leading "COMPTE 601 : Achats" line, so its
    // document begins with "Fonctionnement".
    EXPECT_EQ(body->referenceText()->document()->begin().text(), QStringLiteral("Fonctionnement"))
        << "the account's own line is dropped";
    looks::grabAll(window, QStringLiteral("reader_page"));
}

} // namespace
