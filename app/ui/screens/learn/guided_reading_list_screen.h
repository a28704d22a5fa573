#pragma once

#include "ui/scaffold/page.h"

#include <QStringList>

// The list of the guided readings, at "/learn/guided": one row per item in
// the corpus's order, its question on at most two lines and its difficulty;
// a row pushes the item's reading page.
class GuidedReadingListScreen : public ui::Page {
    Q_OBJECT
public:
    explicit GuidedReadingListScreen(Providers& providers, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    // The item id of each row.
    QStringList _ids;
};
