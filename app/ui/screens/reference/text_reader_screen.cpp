#include "text_reader_screen.h"

#include "content_report_sender.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "reader_nav_bar.h"
#include "report_menu_button.h"
#include "state/providers.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/report_sheet.h"

#include <QVBoxLayout>

namespace {

constexpr int blockGap = Spacing::xl;

} // namespace

QString textKindLabel(const QString& kind)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("article"), QStringLiteral("Article")},
        {QStringLiteral("definition"), QStringLiteral("Définition")},
        {QStringLiteral("section"), QStringLiteral("Section")},
        {QStringLiteral("chapitre"), QStringLiteral("Chapitre")},
        {QStringLiteral("titre"), QStringLiteral("Titre")},
        {QStringLiteral("sous-section"), QStringLiteral("Sous-section")},
    };
    return labels.value(kind, kind);
}

TextReaderScreen::TextReaderScreen(Providers& providers, const QString& id, QWidget* parent)
    : Page(providers, parent)
    , _id(id)
{
    setObjectName(QStringLiteral("textReaderScreen"));
    followCorpus();
}

void TextReaderScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    const TextItem* found = graph->textItemById(_id);
    if (!found) {
        auto* missing = new ui::Text(QStringLiteral("Contenu introuvable"), TextStyle::BodyLarge);
        missing->setAlignment(Qt::AlignCenter);
        setContent(missing);
        return;
    }
    setContent(buildPage(*found, *graph));
    _history.recordOnce(this, providers().appStateNotifier(), QStringLiteral("text"), found->id,
                        found->title);
}

QWidget* TextReaderScreen::buildPage(const TextItem& text, const ContentGraph& graph)
{
    AppStateNotifier& notifier = providers().appStateNotifier();

    auto* favorite = new ui::FavoriteButton(notifier, QStringLiteral("text"), text.id, text.title, QString());
    favorite->setObjectName(QStringLiteral("textFavorite"));
    const QString id = text.id;
    const QString title = text.title;
    auto* more = reportMenuButton(this, [this, id, title] {
        ui::showReportSheet(this, id, title, QStringLiteral("text"), contentReportSender(providers()));
    });
    more->setObjectName(QStringLiteral("textMenu"));
    auto* appBar = new ReaderAppBar(title, {new ui::ReadingModeButton(notifier), favorite, more});
    connect(appBar, &ReaderAppBar::backRequested, this, &TextReaderScreen::back);

    auto* reader = new ui::ReaderList;
    reader->addBlock(
        new ui::ReaderHeading(text.title, textKindLabel(text.kind), text.sectionTitle, QString()));
    reader->addGap(blockGap);
    reader->addBlock(new ui::ReaderBody(text.body, QStringLiteral("Texte de référence")));
    reader->addGap(blockGap);
    reader->addBlock(new ui::SourceBlock(text.reference, text.reviewStatus));

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(appBar);
    // Sepia is for the reader alone: the previous/next bar keeps the page's theme.
    pageLayout->addWidget(new ui::SepiaReaderScope(notifier, reader), 1);

    // Corpus order across the whole list: kinds and sections do not matter.
    const QList<TextItem>& texts = graph.textItems;
    const auto at =
        std::find_if(texts.begin(), texts.end(), [&](const TextItem& t) { return t.id == text.id; });
    const qsizetype index = at - texts.begin();
    const auto navButton = [this, &texts](qsizetype target, bool isNext) -> ReaderNavButton* {
        if (target < 0 || target >= texts.size())
            return nullptr;
        auto* button = new ReaderNavButton(isNext ? QStringLiteral("Suivant") : QStringLiteral("Précédent"),
                                           isNext, ReaderNavButton::Chevron::Before);
        button->setObjectName(isNext ? QStringLiteral("textNext") : QStringLiteral("textPrevious"));
        const QString targetId = texts[target].id;
        connect(button, &QAbstractButton::clicked, this,
                [this, targetId] { router().replace(RoutePaths::text(targetId)); });
        return button;
    };
    ReaderNavButton* previous = navButton(index - 1, false);
    ReaderNavButton* next = navButton(index + 1, true);
    if (previous || next) {
        auto* bar = new ReaderNavBar(previous, next);
        bar->setObjectName(QStringLiteral("textNavigation"));
        pageLayout->addWidget(bar);
    }
    return page;
}

void TextReaderScreen::back()
{
    if (router().canPop())
        router().pop();
    else
        router().go(RoutePaths::reference(QStringLiteral("textes")));
}
