#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One guided-reading item.
struct PracticeItem {
    QString id;
    QString question;
    QString answer;
    QString feedback;
    QString context;
    QString difficulty;
    QString reviewStatus;
    QList<qint64> pdfPages;

    bool operator==(const PracticeItem&) const = default;
};
