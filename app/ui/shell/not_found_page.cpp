/*
 * Builds a centred column for a path with no page: a title, the path quoted in a wrapped, muted
 * message, and a filled button that goes home. The two stretches at the top and bottom keep this
 * block vertically centred.
 */
#include "not_found_page.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "ui/kit/button.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

NotFoundPage::NotFoundPage(Router& router, const QString& path, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("notFoundPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addStretch();

    auto* title = new ui::Text(QStringLiteral("Page introuvable"), TextStyle::TitleLarge);
    title->setObjectName(QStringLiteral("notFoundTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The path sits between non-breaking spaces inside the guillemets, so a line break never
    // separates the quote marks from the path.
    auto* message =
        new ui::Text(QStringLiteral("Aucune page ne correspond à l’adresse «\u00A0%1\u00A0».").arg(path),
                     TextStyle::BodyMedium);
    message->setObjectName(QStringLiteral("notFoundMessage"));
    message->setColorRole(ColorRole::MutedText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);

    auto* home = new ui::Button(QStringLiteral("Retour à l’accueil"), ui::Button::Variant::Filled);
    home->setObjectName(QStringLiteral("notFoundHome"));
    home->setExpanding(false);
    // The lambda captures the router by reference, so the router must outlive this page.
    connect(home, &QAbstractButton::clicked, this, [&router] { router.go(RoutePaths::home()); });
    layout->addSpacing(8);
    layout->addWidget(home, 0, Qt::AlignHCenter);
    layout->addStretch();
}
