#pragma once

#include "core/content/content_graph.h"
#include "ui/kit/themed.h"
#include "ui/scaffold/page.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class Providers;

// The previous or next account of the page's bottom bar: an outlined button
// with the number and a chevron before it (previous) or after it (next).
class AccountNavButton : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    AccountNavButton(const QString& number, bool isNext, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    bool _isNext;
};

// The reading page of one account, at "/reference/comptes/:id": its text with
// heading and source, the other passages of its number, its sub-accounts and
// its neighbours at the same level. The page records the account in the
// history once, after its first frame; links inside it replace the page.
class AccountDetailScreen : public ui::Page {
    Q_OBJECT
public:
    AccountDetailScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

protected:
    // A new corpus builds the page again; while it loads or after a failed
    // load the page has no app bar.
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    QWidget* buildPage(const Account& account);
    void back();
    void openAccount(const QString& id);
    void report(const Account& account);

    QString _id;
    bool _historyRecorded = false;
    std::shared_ptr<const ContentGraph> _graph;
};
