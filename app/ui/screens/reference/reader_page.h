#pragma once

#include "reading_history.h"
#include "ui/scaffold/page.h"

#include <QString>

// The item a reference reader shows, as history, favourites and reports
// name it: its content type ("account", "statement", "text"), id, title and
// number (empty but for an account).
struct ReaderItem {
    QString contentType;
    QString id;
    QString title;
    QString number;
};

// What the three reference readers (account, statement, text) share:
// - an item that is not found shows the page's not-found view, a text
//   ending in "introuvable", and records nothing;
// - a found item shows the plain app bar (back arrow, title, reading mode,
//   the favourite star when the item has one, the menu whose one entry
//   reports an error), the reader under the sepia scope, and what stays
//   under it in the page's own theme (a previous/next bar);
// - the item is recorded in the history once, after the frame that first
//   shows it, whatever rebuilds the page later;
// - the back arrow pops the page, or goes to the page's fallback.
class ReaderPage : public ui::Page {
    Q_OBJECT
protected:
    ReaderPage(Providers& providers, const QString& backFallback, QWidget* parent = nullptr);

    enum class Favorite { None, Shown };

    void showMissing(const QString& text);
    // `above` and `below` stay out of the sepia reading scope (a view selector, a nav bar).
    void showReader(const ReaderItem& item, const QString& title, Favorite favorite, QWidget* reader,
                    QWidget* below = nullptr, QWidget* above = nullptr);

private:
    QString _backFallback;
    ReadingHistory _history;
};
