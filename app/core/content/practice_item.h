#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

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

    // Throws jsonfields::JsonFormatError when the record breaks the format.
    static PracticeItem fromJson(const nlohmann::ordered_json& json);

    bool operator==(const PracticeItem&) const = default;
};
