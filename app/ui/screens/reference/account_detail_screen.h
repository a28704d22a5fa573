#pragma once

#include "core/content/content_graph.h"
#include "reader_page.h"

#include <memory>

class Providers;

// The reading page of one account, at "/reference/comptes/:id": its text with
// heading and source, the other passages of its number, its sub-accounts and
// its neighbours at the same level. The page records the account in the
// history once, after its first frame; links inside it replace the page.
class AccountDetailScreen : public ReaderPage {
    Q_OBJECT
public:
    AccountDetailScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

protected:
    // A new corpus builds the page again; while it loads or after a failed
    // load the page has no app bar.
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    void showPage(const Account& account);
    void openAccount(const QString& id);

    QString _id;
    std::shared_ptr<const ContentGraph> _graph;
};
