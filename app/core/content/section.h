#pragma once

#include <QString>

// A section of the corpus; only used to name the section of a text item.
struct Section {
    QString id;
    QString title;

    bool operator==(const Section&) const = default;
};
