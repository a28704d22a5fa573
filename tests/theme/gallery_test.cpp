// Screenshots, not checks of the look: every component in each of its states,
// and the overlays, under each theme, grabbed to PNG for a look
// (build/screenshots/gallery_*.png). What they assert is only that each
// picture shows what its name says: the theme applied, the overlay open.

#include "support/screenshot.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/chip.h"
#include "ui/kit/choice_row.h"
#include "ui/kit/dialog.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/menu.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/snack_bar.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_scope.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using ui::Button;

// One gallery configuration. The name is appended to each PNG file name and to the failure message
// of the background check. The scoped flag chooses which branch of applyTheme() sets the theme.
struct NamedTheme {
    QString name;
    AppTheme theme;
    bool scoped; // sepia lives on a subtree, the others at the root
};

// Both tests loop over these six entries in order, and each entry gives one set of screenshots.
// The last entry sizes the light theme for a 1200-wide window, then multiplies the text by 1.5.
std::vector<NamedTheme> themes()
{
    return {{"light", AppTheme::light(false), false},
            {"dark", AppTheme::dark(false), false},
            {"light_high_contrast", AppTheme::light(true), false},
            {"dark_high_contrast", AppTheme::dark(true), false},
            {"sepia", AppTheme::sepia(), true},
            // A wide window with the text at 150 %.
            {"light_wide_text150", AppTheme::forWidth(AppTheme::light(), 1200).withTextScale(1.5), false}};
}

// A page painted in the page background, as the shell shows pages.
class Page : public ui::Themed<QWidget> {
public:
    // Auto-fill is off, so paintEvent() alone fills the page. The pixel check in the component
    // test depends on this fill being the theme's pageBackground.
    Page() { setAutoFillBackground(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), theme().pageBackground);
    }
};

// Puts the widgets side by side with no margins and 12 px gaps. The trailing stretch keeps them at
// their natural width, packed to the left. Each widget is reparented to the returned box, and the
// caller owns the box.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return box;
}

// Sets the under-mouse attribute so the hover look is painted without a real pointer. This helper
// and the three below it return their argument, so they nest, as in disabled(checked(...)).
template <class W> W* hovered(W* w)
{
    w->setAttribute(Qt::WA_UnderMouse);
    return w;
}

template <class W> W* disabled(W* w)
{
    w->setEnabled(false);
    return w;
}

template <class W> W* checked(W* w)
{
    w->setChecked(true);
    return w;
}

// Shows the pressed look through setDown() instead of a real click.
template <class W> W* down(W* w)
{
    w->setDown(true);
    return w;
}

// Lays out one grid row per variant, with columns 0 to 4 for normal, hover, pressed, disabled and
// with-icon. A final row holds two wider buttons: the error-coloured one spans columns 0–1 and the
// outlined one spans 2–4. The helper turns expanding off so each button takes its natural width.
// The last outlined button keeps the default setting.
QWidget* buttons()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    for (auto v : {Button::Variant::Filled, Button::Variant::Outlined, Button::Variant::Text,
                   Button::Variant::Raised}) {
        auto make = [v](const QString& text) {
            auto* b = new Button(text, v);
            b->setExpanding(false);
            return b;
        };
        grid->addWidget(make("Normal"), r, 0);
        grid->addWidget(hovered(make("Survol")), r, 1);
        grid->addWidget(down(make("Pressé")), r, 2);
        grid->addWidget(disabled(make("Désactivé")), r, 3);
        auto* icon = make("Icône");
        icon->setIconName("add");
        grid->addWidget(icon, r, 4);
        ++r;
    }
    auto* destructive = new Button("Envoyer la demande", Button::Variant::Text);
    destructive->setContentColorRole(ColorRole::Error);
    grid->addWidget(destructive, r, 0, 1, 2);
    auto* full = new Button("Pleine largeur (style du thème)", Button::Variant::Outlined);
    grid->addWidget(full, r, 2, 1, 3);
    return box;
}

// Only the first two choice chips join the group, so checking one unchecks the other. The
// remaining chips stand alone.
QWidget* chips()
{
    // The group is created without a parent and is later parented to chip a, so it is deleted
    // along with the chip and the page.
    auto* group = new QButtonGroup;
    auto* a = new ui::ChoiceChip("Adapté");
    auto* b = checked(new ui::ChoiceChip("Découverte"));
    group->addButton(a);
    group->addButton(b);
    group->setParent(a);
    auto* plain = new ui::Chip("Chip simple");
    auto* withIcon = new ui::Chip("Avec icône");
    withIcon->setIconName("star");
    return row({a, b, hovered(new ui::ChoiceChip("Survol")), plain, withIcon,
                disabled(new ui::ChoiceChip("Inactif")),
                disabled(checked(new ui::ChoiceChip("Inactif choisi")))});
}

// The focused out-parameter receives the password field. The caller gives it focus only after the
// page has been shown and activated. The grid has three rows of three, and the outlined multi-line
// field spans the first two columns of row 2.
QWidget* fields(ui::TextField*& focused)
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    auto* empty = new ui::TextField("Adresse e-mail");
    auto* filled = new ui::TextField("Nom");
    filled->setText("Camille Martin");
    focused = new ui::TextField("Mot de passe");
    focused->setHint("8 caractères au moins");
    auto* error = new ui::TextField("Adresse e-mail");
    error->setText("camille@");
    error->setErrorText("Adresse e-mail invalide");
    auto* off = disabled(new ui::TextField("Désactivé"));
    off->setText("Lecture seule");
    auto* outlined = new ui::TextField("Raison (facultatif)");
    outlined->setVariant(ui::TextField::Variant::Outlined);
    outlined->setLines(3);
    outlined->setMaxLength(1000);
    outlined->setText("Je n’utilise plus l’application.");
    // This field has no label, only a hint, so the gallery also shows the label-less layout.
    auto* comment = new ui::TextField;
    comment->setHint("Commentaire (facultatif)");
    comment->setLines(3);
    auto* helper = new ui::TextField("Code de parrainage");
    helper->setHelperText("Six caractères");
    grid->addWidget(empty, 0, 0);
    grid->addWidget(filled, 0, 1);
    grid->addWidget(focused, 0, 2);
    grid->addWidget(error, 1, 0);
    grid->addWidget(off, 1, 1);
    grid->addWidget(helper, 1, 2);
    grid->addWidget(outlined, 2, 0, 1, 2);
    grid->addWidget(comment, 2, 2);
    return box;
}

// Stacks three rows: segmented controls, then dropdowns, then three columns of radio, check and
// switch rows. The middle segmented control is left without a selected index.
QWidget* selection()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* segments = new ui::SegmentedControl({"Système", "Clair", "Sombre"});
    segments->setSelectedIndex(1);
    auto* sepia = new ui::SegmentedControl({"Standard", "Sépia"});
    auto* offSegments = disabled(new ui::SegmentedControl({"Standard", "Sépia"}));
    offSegments->setSelectedIndex(1);
    layout->addWidget(row({segments, sepia, offSegments}));

    auto* dropdown = new ui::Dropdown("Thème");
    dropdown->addItems({"Tous les thèmes", "Organisation et principes", "États financiers"});
    auto* plainDropdown = new ui::Dropdown;
    plainDropdown->addItems({"Tous les thèmes"});
    auto* offDropdown = disabled(new ui::Dropdown("Thème"));
    offDropdown->addItems({"Tous les thèmes"});
    auto* dropdowns = row({dropdown, plainDropdown, offDropdown});
    layout->addWidget(dropdowns);

    // The radio rows are not put in a button group. The gallery only needs each state drawn, not
    // exclusive selection.
    auto* radios = new QWidget;
    auto* radioColumn = new QVBoxLayout(radios);
    radioColumn->setContentsMargins(0, 0, 0, 0);
    radioColumn->setSpacing(0);
    radioColumn->addWidget(new ui::RadioRow("Texte incorrect"));
    radioColumn->addWidget(checked(new ui::RadioRow("Référence incorrecte")));
    radioColumn->addWidget(hovered(new ui::RadioRow("Survol")));
    radioColumn->addWidget(disabled(new ui::RadioRow("Désactivé")));
    auto* checks = new QWidget;
    auto* checkColumn = new QVBoxLayout(checks);
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->setSpacing(0);
    checkColumn->addWidget(new ui::CheckRow("Non coché"));
    checkColumn->addWidget(checked(new ui::CheckRow("Coché")));
    checkColumn->addWidget(disabled(checked(new ui::CheckRow("Coché, désactivé"))));
    checkColumn->addWidget(disabled(new ui::CheckRow("Désactivé")));
    auto* switches = new QWidget;
    auto* switchColumn = new QVBoxLayout(switches);
    switchColumn->setContentsMargins(0, 0, 0, 0);
    switchColumn->setSpacing(0);
    switchColumn->addWidget(new ui::SwitchRow("Contraste renforcé"));
    switchColumn->addWidget(checked(new ui::SwitchRow(
        "Thème de lecture sépia",
        "Fond chaud et faible contraste sur les écrans de lecture — fatigue moins les yeux.")));
    switchColumn->addWidget(disabled(new ui::SwitchRow("Désactivé")));
    switchColumn->addWidget(disabled(checked(new ui::SwitchRow("Activé, désactivé"))));
    // The switch column gets a minimum width and stretch factor 1 so the long subtitle of the
    // second switch has room to wrap.
    switches->setMinimumWidth(380);
    auto* lists = new QWidget;
    auto* listRow = new QHBoxLayout(lists);
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addWidget(radios, 0, Qt::AlignTop);
    listRow->addWidget(checks, 0, Qt::AlignTop);
    listRow->addWidget(switches, 1, Qt::AlignTop);
    layout->addWidget(lists);
    return box;
}

// Row 0 places the decrease button, the enabled slider, the increase button and the disabled
// slider. Row 1 puts each progress bar under a slider column. The circular indicator spans both
// rows in column 4. The second linear bar is never given a value.
QWidget* sliders()
{
    auto* box = new QWidget;
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new ui::StepSlider(5);
    slider->setValue(2);
    auto* offSlider = disabled(new ui::StepSlider(5));
    offSlider->setValue(3);
    auto* progress = new ui::LinearProgress;
    progress->setValue(0.4);
    auto* indeterminate = new ui::LinearProgress;
    layout->addWidget(new ui::IconButton("text_decrease", "Réduire"), 0, 0);
    layout->addWidget(slider, 0, 1);
    layout->addWidget(new ui::IconButton("text_increase", "Agrandir"), 0, 2);
    layout->addWidget(offSlider, 0, 3);
    layout->addWidget(progress, 1, 1);
    layout->addWidget(indeterminate, 1, 3);
    layout->addWidget(new ui::CircularProgress, 0, 4, 2, 1);
    return box;
}

// Places the card above the icon-button row on the left, and a column of text styles on the right.
// The trailing stretch keeps both at their natural width.
QWidget* surfaces()
{
    auto* card = new ui::Card;
    card->add(new ui::Text("Carte", TextStyle::TitleMedium));
    auto* body = new ui::Text("Surface, bordure de 1 dans la couleur des bordures, coins de 14.",
                              TextStyle::BodyMedium);
    body->setWordWrap(true);
    card->add(body);
    card->add(new ui::Divider);
    auto* muted = new ui::Text("Texte atténué", TextStyle::BodyMedium);
    muted->setColorRole(ColorRole::MutedText);
    card->add(muted);
    card->setMinimumWidth(300);

    auto* star = new ui::IconButton("star", "Ajouter aux favoris");
    star->setCheckable(true);
    // checked() calls setChecked() before setCheckable(true) has run, so the check is repeated
    // afterwards. The fixed icon colour does not change with the theme.
    auto* starred = checked(new ui::IconButton("star", "Retirer des favoris"));
    starred->setCheckable(true);
    starred->setChecked(true);
    starred->setIconColor(QColor::fromRgb(0xFFA000));
    auto* success = new ui::IconView("check_circle");
    success->setColorRole(ColorRole::Success);
    success->setIconSize(32);
    auto* icons =
        row({new ui::IconButton("search", "Rechercher"), hovered(new ui::IconButton("close", "Fermer")), star,
             starred, disabled(new ui::IconButton("info", "Info")), success});

    auto* styles = new QWidget;
    auto* column = new QVBoxLayout(styles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The labels only name each style and its nominal size. The size actually drawn comes from the
    // style in the current theme.
    const std::pair<TextStyle, const char*> scale[] = {
        {TextStyle::DisplaySmall, "Display small 32"},     {TextStyle::HeadlineLarge, "Headline large 28"},
        {TextStyle::HeadlineMedium, "Headline medium 24"}, {TextStyle::TitleLarge, "Title large 20"},
        {TextStyle::TitleMedium, "Title medium 16"},       {TextStyle::BodyLarge, "Body large 17"},
        {TextStyle::BodyMedium, "Body medium 15"},         {TextStyle::LabelLarge, "Label large 14"},
        {TextStyle::LabelMedium, "Label medium 12"}};
    for (const auto& [style, label] : scale)
        column->addWidget(new ui::Text(QString::fromUtf8(label), style));

    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(card);
    leftColumn->addWidget(icons);
    leftColumn->addStretch(1);
    layout->addWidget(left);
    layout->addWidget(styles);
    layout->addStretch(1);
    return box;
}

// The caller owns page. focused points to a field inside page and lives only as long as page does.
struct Gallery {
    Page* page;
    ui::TextField* focused;
};

// Builds a fresh page on each call, with sections stacked top to bottom in the order below. The
// final stretch takes any extra height. The page is returned unowned, and focused has been filled
// in by fields().
Gallery buildGallery()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    ui::TextField* focused = nullptr;
    column->addWidget(buttons());
    column->addWidget(chips());
    column->addWidget(fields(focused));
    column->addWidget(selection());
    column->addWidget(sliders());
    column->addWidget(surfaces());
    column->addStretch(1);
    return {page, focused};
}

void applyTheme(const NamedTheme& t, QWidget* page)
{
    // A scoped theme first resets the root to light, because the previous loop iteration may have
    // left a dark root behind. Only the page subtree then gets the scoped theme. Non-scoped themes
    // go straight to the root.
    if (t.scoped) {
        ui::ThemeController::instance().setTheme(AppTheme::light(), false);
        ui::ThemeScope::setTheme(page, t.theme);
    } else {
        ui::ThemeController::instance().setTheme(t.theme, false);
    }
}

class GalleryScreenshots : public ::testing::Test {
protected:
    // The controller is an application-wide instance, so the root goes back to light, without a
    // blend, for whatever test runs next.
    void TearDown() override { ui::ThemeController::instance().setTheme(AppTheme::light(), false); }
};

TEST_F(GalleryScreenshots, ComponentsInEachStateUnderEachTheme)
{
    // Each theme gets a newly built gallery. The unique_ptr deletes it at the end of the
    // iteration, so no scope or state carries over.
    for (const NamedTheme& t : themes()) {
        Gallery gallery = buildGallery();
        std::unique_ptr<QWidget> page(gallery.page);
        applyTheme(t, page.get());
        page->resize(1100, 1280);
        page->show();
        // The window is activated before focus is set, since Qt reports hasFocus() only for
        // widgets in the active window. processEvents() then lets the show, layout and focus
        // events run before the checks.
        QApplication::setActiveWindow(page.get());
        gallery.focused->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(gallery.focused->lineEdit()->hasFocus());
        // Reading the theme through the focused field checks what a widget deep in the page sees.
        // For sepia this is the scope's theme, not the light root.
        EXPECT_EQ(ui::currentTheme(gallery.focused).colorScheme, t.theme.colorScheme);
        const QString path = test::grabToPng(*page, "gallery_" + t.name);
        // Pixel (2, 2) lies inside the 24 px page margin, so it shows the page background drawn by
        // Page::paintEvent(), not a component.
        EXPECT_EQ(QImage(path).pixelColor(2, 2), t.theme.pageBackground) << t.name.toStdString();
    }
}

TEST_F(GalleryScreenshots, OverlaysUnderEachTheme)
{
    // The window sits on the stack and owns the page through its layout, so both are destroyed at
    // the end of each iteration. The heading anchors each overlay, which places it inside the
    // page's theme scope.
    for (const NamedTheme& t : themes()) {
        QWidget window;
        window.resize(900, 640);
        auto* page = new Page;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(24, 24, 24, 24);
        auto* heading = new ui::Text("Page sous la feuille", TextStyle::HeadlineMedium);
        pageColumn->addWidget(heading);
        pageColumn->addStretch(1);
        applyTheme(t, page);
        window.show();

        // Bottom sheet with a drag handle, opened from the page.
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 0, 16, 16);
        column->addWidget(new ui::Text("Confort de lecture", TextStyle::TitleLarge));
        column->addWidget(new ui::Text("Thème", TextStyle::TitleMedium));
        column->addWidget(new ui::SegmentedControl({"Standard", "Sépia"}), 0, Qt::AlignLeft);
        column->addWidget(new ui::Text("Taille du texte : 100%", TextStyle::TitleMedium));
        auto* slider = new ui::StepSlider(5);
        slider->setValue(2);
        column->addWidget(row({new ui::IconButton("text_decrease", "Réduire"), slider,
                               new ui::IconButton("text_increase", "Agrandir")}));
        ui::BottomSheet* sheet = ui::BottomSheet::show(heading, content);
        QApplication::processEvents();
        EXPECT_TRUE(sheet->isVisible());
        test::grabToPng(window, "gallery_sheet_" + t.name);
        // The sheet is dismissed and events are processed before the dialog opens, so each overlay
        // is grabbed on its own.
        sheet->dismiss();
        QApplication::processEvents();

        // Dialog with a destructive action and an outlined field.
        ui::Dialog dialog(heading, "Supprimer votre compte ?");
        dialog.setMessage("Votre demande est examinée puis traitée sous 7 jours.\n\n"
                          "Vous pouvez annuler la demande tant qu’elle n’est pas traitée.");
        auto* reason = new ui::TextField("Raison (facultatif)");
        reason->setVariant(ui::TextField::Variant::Outlined);
        reason->setLines(3);
        reason->setMaxLength(1000);
        dialog.setContent(reason);
        dialog.addAction("Annuler", QDialog::Rejected);
        dialog.addAction("Envoyer la demande", QDialog::Accepted, ColorRole::Error);
        dialog.open();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        test::grabToPng(window, "gallery_dialog_" + t.name);
        // The dialog lives on the stack. Rejecting it closes it before the snack bar and menu are
        // shown.
        dialog.reject();

        // Snack bar with a line break, and a menu.
        ui::SnackBar* bar = ui::SnackBar::show(
            heading,
            "Impossible d'envoyer la demande. Vérifiez votre connexion et réessayez.\nPERMISSION_DENIED");
        ui::Menu menu(page);
        menu.addItem("Partager", "add");
        menu.addItem("Signaler un problème", "info");
        // The menu position is given relative to the window and mapped to screen coordinates. The
        // menu is grabbed separately because a popup is not part of the window's grab.
        menu.popup(window.mapToGlobal(QPoint(600, 80)));
        QApplication::processEvents();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(menu.isVisible());
        test::grabToPng(window, "gallery_snackbar_" + t.name);
        test::grabToPng(menu, "gallery_menu_" + t.name);
        menu.close();
        bar->dismiss();

        QToolTip::showText(window.mapToGlobal(QPoint(100, 100)), "Confort de lecture", heading);
        QApplication::processEvents();
        // The tooltip is found among the top-level widgets by the object name Qt gives its tooltip
        // label. ASSERT stops the test before a missing tooltip would be dereferenced.
        const QWidgetList tops = QApplication::topLevelWidgets();
        const auto tooltip = std::find_if(tops.begin(), tops.end(), [](QWidget* top) {
            return top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible();
        });
        ASSERT_NE(tooltip, tops.end());
        test::grabToPng(**tooltip, "gallery_tooltip_" + t.name);
        QToolTip::hideText();
    }
}

} // namespace
