// The kit's components used as a user would: clicks, drags, typing, keys.

#include "support/task_runner.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/chip.h"
#include "ui/kit/choice_row.h"
#include "ui/kit/dialog.h"
#include "ui/kit/icon.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/snack_bar.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/motion.h"
#include "ui/theme/theme_controller.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test builds its widgets in one 800 × 640 window with a vertical layout. The theme is reset
// to plain light first, because ThemeController is a single instance shared by every test.
class ComponentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::ThemeController::instance().setTheme(AppTheme::light(), false);
        window.resize(800, 640);
        layout = new QVBoxLayout(&window);
    }

    // The layout reparents `widget` to the window, which then owns and deletes it; the widget is
    // returned so tests can keep a typed pointer.
    template <class W> W* add(W* widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    // Making the window active is what lets focus and key events reach its widgets. processEvents
    // lets the layout give them their final geometry before any size is read.
    void showWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    QWidget window;
    // Owned by `window`, which is its parent.
    QVBoxLayout* layout = nullptr;
};

// The same click is sent twice, and only the first one, made while enabled, may be counted.
TEST_F(ComponentsTest, ButtonClicksOnlyWhileEnabled)
{
    auto* button = add(new ui::Button("Envoyer"));
    showWindow();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

// These layout expectations come from the theme's width rules: an 800-wide theme counts as wide
// (768 and up).
TEST_F(ComponentsTest, ButtonsFollowTheThemeWidthRules)
{
    auto* outlined = add(new ui::Button("Créer un compte", ui::Button::Variant::Outlined));
    auto* filled = add(new ui::Button("Se connecter", ui::Button::Variant::Filled));
    showWindow();
    // Below 768 the outlined button fills the width at least 48 high.
    EXPECT_EQ(outlined->width(), layout->contentsRect().width());
    EXPECT_GE(outlined->height(), 48);
    EXPECT_LT(filled->width(), layout->contentsRect().width());

    ui::ThemeController::instance().setTheme(AppTheme::forWidth(AppTheme::light(), 800), false);
    // Lets the theme change re-lay out the buttons before their sizes are read.
    QApplication::processEvents();
    EXPECT_LT(outlined->width(), layout->contentsRect().width()) << "from 768 it no longer stretches";
    EXPECT_GE(outlined->height(), 52);
    EXPECT_GE(filled->height(), 52);
    EXPECT_GE(filled->width(), 48);
}

// A QButtonGroup is exclusive by default, so checking one chip unchecks the other, and clicking
// the checked chip cannot uncheck it.
TEST_F(ComponentsTest, ChoiceChipsInAGroupKeepOneSelected)
{
    QButtonGroup group;
    auto* five = add(new ui::ChoiceChip("5"));
    auto* ten = add(new ui::ChoiceChip("10"));
    group.addButton(five);
    group.addButton(ten);
    ten->setChecked(true);
    showWindow();
    // Measured while unchecked, to show that checking adds the mark's width.
    const int uncheckedWidth = five->sizeHint().width();

    QTest::mouseClick(five, Qt::LeftButton);
    EXPECT_TRUE(five->isChecked());
    EXPECT_FALSE(ten->isChecked());
    EXPECT_GT(five->sizeHint().width(), uncheckedWidth) << "the check mark takes room";

    QTest::mouseClick(five, Qt::LeftButton);
    EXPECT_TRUE(five->isChecked()) << "tapping the selected chip leaves it selected";
}

TEST_F(ComponentsTest, SegmentedControlEmitsOnlyForANewChoice)
{
    auto* segments = add(new ui::SegmentedControl({"Système", "Clair", "Sombre"}));
    showWindow();
    QSignalSpy chosen(segments, &ui::SegmentedControl::segmentChosen);

    // Clicks the centre of the third segment, so the chosen index must be 2.
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(2).center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(segments->selectedIndex(), 2);

    // A repeated click on the selected segment must not emit again.
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(2).center());
    EXPECT_EQ(chosen.count(), 1);

    // Setting the index in code emits nothing, and the Right key then moves the selection from 0
    // to 1.
    segments->setSelectedIndex(0);
    EXPECT_EQ(chosen.count(), 1) << "the state setting it emits nothing";
    segments->setFocus();
    QTest::keyClick(segments, Qt::Key_Right);
    EXPECT_EQ(segments->selectedIndex(), 1);
}

TEST_F(ComponentsTest, SwitchRowTogglesFromAnywhereOnTheRow)
{
    auto* row = add(new ui::SwitchRow("Réduire les animations"));
    showWindow();
    QSignalSpy toggled(row, &QAbstractButton::toggled);

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    EXPECT_TRUE(row->isChecked());
    EXPECT_TRUE(row->switchButton()->isChecked());

    const QPoint onSwitch = row->switchButton()->geometry().center();
    QTest::mouseClick(row, Qt::LeftButton, {}, onSwitch);
    EXPECT_FALSE(row->isChecked()) << "a click on the switch toggles once";
    EXPECT_FALSE(row->switchButton()->isChecked());
    EXPECT_EQ(toggled.count(), 2);

    row->setChecked(true);
    EXPECT_TRUE(row->switchButton()->isChecked()) << "the state drives the switch";
}

TEST_F(ComponentsTest, SliderDragEmitsEveryStepReached)
{
    // Starts at 2 so a drag to the right end passes 3, 4 and 5.
    auto* slider = add(new ui::StepSlider(5));
    slider->setValue(2);
    showWindow();
    QSignalSpy chosen(slider, &ui::StepSlider::valueChosen);

    const QPoint start = slider->positionOf(2).toPoint();
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    // Moves in 5 px steps up to the right edge, so each position on the way is crossed; each must
    // emit once, and in order.
    for (int x = start.x(); x <= slider->width(); x += 5)
        QTest::mouseMove(slider, QPoint(x, start.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, start.y()));
    QList<int> values;
    for (const auto& args : chosen)
        values << args.at(0).toInt();
    EXPECT_EQ(values, (QList<int>{3, 4, 5}));

    chosen.clear();
    // A tap nearer the second position than the first goes there.
    const QPointF first = slider->positionOf(0);
    const QPointF second = slider->positionOf(1);
    // 60 % of the way from the first position to the second is nearer the second, so the value 1
    // is expected.
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPointF(first.x() + (second.x() - first.x()) * 0.6, first.y()).toPoint());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);

    slider->setFocus();
    // The first Left goes from 1 to 0; the second must stay at 0.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(slider->value(), 0);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(slider->value(), 0) << "no position below the first";
}

TEST_F(ComponentsTest, TextFieldLabelRisesOnFocusOrContent)
{
    auto* email = add(new ui::TextField("Adresse e-mail"));
    auto* other = add(new ui::TextField("Mot de passe"));
    showWindow();
    // Focus goes to the other field first, so the email field starts out unfocused with its label
    // down.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(email->isLabelFloating());
    email->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(email->isLabelFloating());

    QSignalSpy changed(email, &ui::TextField::textChanged);
    QTest::keyClicks(email->lineEdit(), "camille@exemple.fr");
    EXPECT_EQ(email->text(), QStringLiteral("camille@exemple.fr"));
    EXPECT_EQ(changed.count(), 18);

    other->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other->lineEdit()->hasFocus());
    EXPECT_FALSE(email->lineEdit()->hasFocus());
    EXPECT_TRUE(email->isLabelFloating()) << "content keeps it up";
    // With neither focus nor text, the label must drop again.
    email->setText({});
    EXPECT_FALSE(email->isLabelFloating());

    QSignalSpy submitted(other, &ui::TextField::submitted);
    QTest::keyClick(other->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(submitted.count(), 1);
}

TEST_F(ComponentsTest, MultiLineFieldCutsAtItsMaximumLength)
{
    auto* reason = add(new ui::TextField("Raison (facultatif)"));
    // With more than one line the field uses a plain text edit and has no line edit, as the next
    // assertions check.
    reason->setLines(3);
    reason->setMaxLength(1000);
    showWindow();
    ASSERT_NE(reason->textEdit(), nullptr);
    EXPECT_EQ(reason->lineEdit(), nullptr);

    reason->textEdit()->setFocus();
    // 1500 characters inserted at once must be cut to 1000, and typing "bcd" once full must add
    // none of them.
    reason->textEdit()->insertPlainText(QString(1500, QLatin1Char('a')));
    EXPECT_EQ(reason->text().size(), 1000);
    QTest::keyClicks(reason->textEdit(), "bcd");
    EXPECT_EQ(reason->text().size(), 1000);
    EXPECT_FALSE(reason->text().contains(QLatin1Char('b')));
    // Three lines of body large plus the insets.
    const AppTheme& theme = ui::ThemeController::instance().theme();
    // At least three body-large line heights; the insets come on top of that.
    EXPECT_GE(reason->textEdit()->height(), static_cast<int>(3 * theme.lineHeight(TextStyle::BodyLarge)));
}

TEST_F(ComponentsTest, RadioRowsAreExclusiveAndTakeClicksOnTheirLabel)
{
    auto* box = add(new QWidget);
    auto* column = new QVBoxLayout(box);
    auto* first = new ui::RadioRow("Texte incorrect");
    auto* second = new ui::RadioRow("Autre");
    column->addWidget(first);
    column->addWidget(second);
    showWindow();
    // Clicks 10 px from the row's right edge, mid-height, to show that a click on the label side
    // checks the row.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 10, first->height() / 2));
    EXPECT_TRUE(first->isChecked());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
}

// What a plain label with the same text, font and margins needs at the width `text` has.
int wrappedHeight(const ui::Text& text)
{
    // A plain-text, wrapping label with the same text, font and margins gives the reference height
    // at the Text's width.
    QLabel plain(text.text());
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(true);
    plain.setFont(text.font());
    plain.setContentsMargins(text.contentsMargins());
    return plain.heightForWidth(text.width());
}

TEST_F(ComponentsTest, WrappedTextHeightFollowsItsTextFontMarginsAndWidth)
{
    auto* text = add(new ui::Text("Solde", TextStyle::BodyMedium));
    text->setWordWrap(true);
    // The stretch keeps the Text at its own height instead of being stretched to fill the window.
    layout->addStretch();
    showWindow();
    const QString paragraph = QStringLiteral(
        "Le bilan décrit le patrimoine de l’entité à la clôture de l’exercice : ce qu’elle possède, "
        "ce qu’elle doit et ses capitaux propres, classés selon leur nature et leur liquidité.");
    // Each step changes one input of the wrapped height, and the height must then match the
    // reference and differ from the step before. `previous` starts at 0, so the first step only
    // needs a non-zero height.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"shown", [] {}},
        {"longer text", [&] { text->setText(paragraph); }},
        {"larger type", [&] { text->setTextStyle(TextStyle::HeadlineMedium); }},
        {"margins", [&] { text->setContentsMargins(0, 12, 0, 12); }},
        {"narrower", [&] { window.resize(360, 640); }},
        {"shorter text", [&] { text->setText(QStringLiteral("Solde")); }},
    };
    int previous = 0;
    for (const auto& [step, change] : steps) {
        SCOPED_TRACE(step);
        change();
        QApplication::processEvents();
        EXPECT_EQ(text->height(), wrappedHeight(*text));
        EXPECT_NE(text->height(), previous);
        previous = text->height();
    }
}

TEST(Icon, ListedIconsAreInTheResourceAndTakeTheirTint)
{
    // Each of these names must be present among the icon resources.
    for (const char* name : {"check", "check_circle", "arrow_drop_down", "close", "star", "text_decrease"})
        EXPECT_TRUE(ui::Icon::exists(QString::fromLatin1(name))) << name;

    const QColor success = QColor::fromRgb(0x16794B);
    for (bool filled : {false, true}) {
        // A 24 px icon at a device pixel ratio of 2.0 is drawn as 48 × 48 pixels.
        const QImage image = ui::Icon::pixmap("check_circle", filled, success, 24, 2.0).toImage();
        EXPECT_EQ(image.size(), QSize(48, 48)) << "drawn at the device pixel ratio";
        // Counts fully opaque pixels and requires each to be exactly the tint. The filled variant
        // must ink more of the 2304 pixels (over 800) than the outline (over 150).
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Edges are premultiplied: their colour is only rounded.
                if (pixel.alpha() < 255)
                    continue;
                ++inked;
                ASSERT_EQ(pixel.rgb(), success.rgb()) << "only the tint, at " << x << "," << y;
            }
        EXPECT_GT(inked, filled ? 800 : 150);
    }
}

class OverlayTest : public ComponentsTest {
protected:
    // A title and a button in a column: enough content for a sheet to size itself around.
    QWidget* sheetContent()
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addWidget(new ui::Text("Confort de lecture", TextStyle::TitleLarge));
        column->addWidget(new ui::Button("Fermer"));
        return content;
    }
};

TEST_F(OverlayTest, SheetClosesOnEscapeAndGivesTheFocusBack)
{
    auto* search = add(new QLineEdit);
    showWindow();
    search->setFocus();
    ui::BottomSheet* sheet = ui::BottomSheet::show(search, sheetContent());
    // The guard turns null once the sheet is deleted, which is how the test sees it go away.
    QPointer<ui::BottomSheet> guard(sheet);
    QSignalSpy closed(sheet, &ui::BottomSheet::closed);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->hasFocus());

    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(search->hasFocus());
    // Runs the pending deferred deletions, so the closed sheet is destroyed before the guard is
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(OverlayTest, SheetClosesOnATapOutsideButNotInside)
{
    auto* page = add(new ui::Text("Page"));
    showWindow();
    ui::BottomSheet* sheet = ui::BottomSheet::show(page, sheetContent());
    QSignalSpy closed(sheet, &ui::BottomSheet::closed);

    const QRect rect = sheet->sheetRect();
    // A tap 10 px under the sheet's top edge is inside it and must not close it, while (10, 10) is
    // above the sheet and must.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(rect.center().x(), rect.top() + 10));
    EXPECT_EQ(closed.count(), 0);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(OverlayTest, SheetClosesWhenDraggedPastHalfItsHeight)
{
    auto* page = add(new ui::Text("Page"));
    showWindow();
    ui::BottomSheet* sheet = ui::BottomSheet::show(page, sheetContent());
    QSignalSpy closed(sheet, &ui::BottomSheet::closed);
    const QRect rect = sheet->sheetRect();
    const QPoint handle(rect.center().x(), rect.top() + 20);

    // A short drag springs back.
    QTest::mousePress(sheet, Qt::LeftButton, {}, handle, 0);
    QTest::mouseMove(sheet, handle + QPoint(0, rect.height() / 4), 500);
    EXPECT_EQ(sheet->sheetRect().top(), rect.top() + rect.height() / 4) << "the sheet follows the finger";
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, handle + QPoint(0, rect.height() / 4), 500);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(sheet->sheetRect(), rect);

    QTest::mousePress(sheet, Qt::LeftButton, {}, handle, 500);
    // Two thirds of the height is past half, so the release must close the sheet.
    QTest::mouseMove(sheet, handle + QPoint(0, rect.height() * 2 / 3), 500);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, handle + QPoint(0, rect.height() * 2 / 3), 500);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(OverlayTest, SheetHeightRules)
{
    auto* page = add(new ui::Text("Page"));
    window.resize(1000, 640);
    showWindow();
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);

    // Content 2000 px tall in a 640 px window is capped at 640 × 9 / 16 = 360 px and 640 px wide.
    // In a 1000 px window that width is centred, from 180 to 819, so the centre x is 499.
    ui::BottomSheet* capped = ui::BottomSheet::show(page, tall);
    EXPECT_FALSE(tall->autoFillBackground()) << "the sheet's colour shows through its content";
    EXPECT_EQ(capped->sheetRect().height(), 640 * 9 / 16);
    EXPECT_EQ(capped->sheetRect().width(), 640) << "at most 640 wide";
    EXPECT_EQ(capped->sheetRect().bottom(), 639);
    EXPECT_EQ(capped->sheetRect().center().x(), 500 - 1);
    capped->dismiss();

    auto* tall2 = new QWidget;
    tall2->setMinimumHeight(2000);
    // When scroll controlled, the same tall content may take the whole 640 px height.
    ui::BottomSheet* full = ui::BottomSheet::show(page, tall2, {.scrollControlled = true});
    EXPECT_EQ(full->sheetRect().height(), 640);
    full->dismiss();

    auto* small = new QWidget;
    small->setFixedHeight(100);
    ui::BottomSheet* fitted = ui::BottomSheet::show(page, small, {.scrollControlled = true});
    // Short content gets its own height plus the handle area, not a cap.
    EXPECT_EQ(fitted->sheetRect().height(), 100 + ui::BottomSheet::handleArea);
    fitted->dismiss();
}

TEST_F(OverlayTest, SnackBarStaysForItsDurationThenTheNextOneShows)
{
    auto* page = add(new ui::Text("Page"));
    showWindow();
    ui::SnackBar* first = ui::SnackBar::show(page, "Aucun exercice disponible pour ces critères.");
    // Shown while the first is up, so it must wait in turn, hidden and with its timer stopped.
    ui::SnackBar* second = ui::SnackBar::show(page, "Deuxième message");
    QSignalSpy dismissed(first, &ui::SnackBar::dismissed);

    EXPECT_EQ(first->timer()->interval(), 4000);
    EXPECT_TRUE(first->timer()->isActive());
    EXPECT_TRUE(first->timer()->isSingleShot());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible()) << "waits for the first";
    EXPECT_FALSE(second->timer()->isActive());
    EXPECT_EQ(ui::SnackBar::current(page), first);
    EXPECT_EQ(first->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(first->width(), window.width());

    // Emits the timer's timeout signal at once, standing in for the 4000 ms wait.
    QMetaObject::invokeMethod(first->timer(), "timeout");
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->timer()->isActive());
    EXPECT_EQ(ui::SnackBar::current(page), second);
}

TEST_F(OverlayTest, DialogResultsFromActionsEscapeAndOutsideTaps)
{
    auto* page = add(new ui::Text("Page"));
    showWindow();
    struct Case {
        const char* name;
        std::function<void(ui::Dialog&, QAbstractButton* cancel, QAbstractButton* send)> act;
        int result;
    };
    // Each case acts on a fresh dialog and names the result exec() must return: 7 from the custom
    // action, and Rejected for cancel, Escape or a tap outside the card. A tap inside the card
    // does nothing, so the send that follows still returns 7.
    const Case cases[] = {
        {"send",
         [](ui::Dialog&, QAbstractButton*, QAbstractButton* send) {
             QTest::mouseClick(send, Qt::LeftButton);
         },
         7},
        {"cancel",
         [](ui::Dialog&, QAbstractButton* cancel, QAbstractButton*) {
             QTest::mouseClick(cancel, Qt::LeftButton);
         },
         QDialog::Rejected},
        {"escape",
         [](ui::Dialog& d, QAbstractButton*, QAbstractButton*) { QTest::keyClick(&d, Qt::Key_Escape); },
         QDialog::Rejected},
        {"outside",
         [](ui::Dialog& d, QAbstractButton*, QAbstractButton*) {
             QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, 5));
         },
         QDialog::Rejected},
        {"inside",
         [](ui::Dialog& d, QAbstractButton*, QAbstractButton* send) {
             QTest::mouseClick(&d, Qt::LeftButton, {}, d.cardRect().topLeft() + QPoint(4, 4));
             QTest::mouseClick(send, Qt::LeftButton);
         },
         7},
    };
    for (const Case& c : cases) {
        ui::Dialog dialog(page, "Supprimer votre compte ?");
        dialog.setMessage("Votre demande est examinée puis traitée sous 7 jours.");
        QAbstractButton* cancel = dialog.addAction("Annuler", QDialog::Rejected);
        QAbstractButton* send = dialog.addAction("Envoyer la demande", 7, ColorRole::Error);
        // exec() blocks in its own event loop, so the action is queued to run once that loop
        // starts.
        QTimer::singleShot(0, &dialog, [&] { c.act(dialog, cancel, send); });
        EXPECT_EQ(dialog.exec(), c.result) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
    }
}

TEST_F(OverlayTest, TabKeepsTheFocusInsideAnOpenDialog)
{
    auto* pageField = add(new QLineEdit);
    showWindow();
    ui::Dialog dialog(pageField, "Supprimer votre compte ?");
    auto* reason = new ui::TextField("Raison (facultatif)");
    reason->setLines(3);
    dialog.setContent(reason);
    dialog.addAction("Annuler", QDialog::Rejected);
    dialog.addAction("Envoyer la demande", QDialog::Accepted);
    dialog.open();
    reason->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(reason->textEdit()->hasFocus());
    // Six tabs must keep the focus inside the dialog; there must be a focused widget each time for
    // the key to go to.
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "tab " << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(dialog.isAncestorOf(QApplication::focusWidget())) << "tab " << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(dialog.isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(pageField->hasFocus());
    dialog.reject();
    // Closing the dialog must hand the focus back to the page field.
    EXPECT_TRUE(pageField->hasFocus()) << "the focus goes back to the page";
}

TEST_F(OverlayTest, AnimatedSheetSlidesInAndClosesWhenItsSlideEnds)
{
    auto* page = add(new ui::Text("Page"));
    showWindow();
    // test_main turns animations off for every test, so they are switched on only around the call
    // that starts the slide and off again right after.
    motion::setAnimationsEnabled(true);
    auto* content = new QWidget;
    content->setFixedHeight(120);
    ui::BottomSheet* sheet = ui::BottomSheet::show(page, content);
    motion::setAnimationsEnabled(false);
    QSignalSpy closed(sheet, &ui::BottomSheet::closed);
    EXPECT_GE(sheet->sheetRect().top(), window.height() - 1) << "starts below the window";
    // The sheet has finished sliding in once its bottom sits on the window's last row.
    test::waitUntil([&] { return sheet->sheetRect().bottom() == window.height() - 1; });
    EXPECT_EQ(sheet->sheetRect().height(), 120 + ui::BottomSheet::handleArea);

    // Only the close needs animation here; while it runs the sheet reports closing, and closed()
    // waits for the slide out to end.
    motion::setAnimationsEnabled(true);
    QTest::keyClick(sheet, Qt::Key_Escape);
    motion::setAnimationsEnabled(false);
    EXPECT_TRUE(sheet->isClosing());
    EXPECT_EQ(closed.count(), 0) << "still sliding out";
    test::waitUntil([&] { return closed.count() == 1; });
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(OverlayTest, AnimatedSnackBarLeavesOnlyOnceItHasSlidOut)
{
    auto* page = add(new ui::Text("Page"));
    showWindow();
    motion::setAnimationsEnabled(true);
    // The bar must slide in until its bottom reaches the window's last row.
    ui::SnackBar* bar = ui::SnackBar::show(page, "Copié");
    QSignalSpy dismissed(bar, &ui::SnackBar::dismissed);
    test::waitUntil([&] { return bar->geometry().bottom() == window.height() - 1; });
    EXPECT_EQ(bar->geometry().bottom(), window.height() - 1);

    // The timeout starts the slide out; dismissed must come only once the slide has ended.
    QMetaObject::invokeMethod(bar->timer(), "timeout");
    motion::setAnimationsEnabled(false);
    EXPECT_EQ(dismissed.count(), 0) << "still sliding out";
    test::waitUntil([&] { return dismissed.count() == 1; });
    EXPECT_EQ(dismissed.count(), 1);
}

} // namespace
