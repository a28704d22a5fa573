/*
 * A plain guided-reading record compared field by field; pdfPages keeps the page numbers in file
 * order.
 */
#pragma once

#include "utf8_text.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One guided-reading item.
struct PracticeItem {
    QString id;
    QString question;
    QString answer;
    QString feedback;
    Utf8Text context;
    QString difficulty;
    QString reviewStatus;
    QList<qint64> pdfPages;

    bool operator==(const PracticeItem&) const = default;
};
