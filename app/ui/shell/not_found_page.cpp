#include "not_found_page.h"

#include "core/router/router.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotFoundPage::NotFoundPage(Router& router, const QString& path, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notFoundPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addStretch();

    auto* title = new QLabel(QStringLiteral("Page introuvable"));
    title->setObjectName(QStringLiteral("notFoundTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* message = new QLabel(QStringLiteral("Aucune page ne correspond à l’adresse «\u00A0%1\u00A0».").arg(path));
    message->setObjectName(QStringLiteral("notFoundMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    layout->addWidget(message);

    auto* home = new QPushButton(QStringLiteral("Retour à l’accueil"));
    home->setObjectName(QStringLiteral("notFoundHome"));
    connect(home, &QPushButton::clicked, this, [&router] { router.go(QStringLiteral("/")); });
    layout->addWidget(home, 0, Qt::AlignHCenter);
    layout->addStretch();
}
