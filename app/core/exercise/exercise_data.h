#pragma once

#include "core/content/exercise_type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <variant>

// The keys of an exercise's `data`, read once per type when the corpus loads.
// Grading and the answer inputs read these fields instead of the JSON. Where
// the data breaks its type's key table, the fields hold what could be read
// (a text that is not a string reads as "", so indices still line up) and
// ExerciseData::wellFormed is false.

// qcmSingle and findTheRule.
struct SingleChoiceData {
    QStringList options;
    qint64 answerIndex = -1;

    friend bool operator==(const SingleChoiceData&, const SingleChoiceData&) = default;
};

struct MultipleChoiceData {
    QStringList options;
    QList<qint64> answerIndices; // ascending

    friend bool operator==(const MultipleChoiceData&, const MultipleChoiceData&) = default;
};

struct TrueFalseData {
    bool answer = false;

    friend bool operator==(const TrueFalseData&, const TrueFalseData&) = default;
};

struct AssociationPair {
    QString left;
    QString right;

    friend bool operator==(const AssociationPair&, const AssociationPair&) = default;
};

struct AssociationData {
    QList<AssociationPair> pairs; // only the well-formed ones

    friend bool operator==(const AssociationData&, const AssociationData&) = default;
};

struct ShortAnswerData {
    QStringList accepted; // as stored, only the texts

    friend bool operator==(const ShortAnswerData&, const ShortAnswerData&) = default;
};

struct OrderingData {
    QStringList items;
    QList<qint64> correctOrder; // indices into `items`

    friend bool operator==(const OrderingData&, const OrderingData&) = default;
};

struct AccountOption {
    QString number;
    QString title;

    friend bool operator==(const AccountOption&, const AccountOption&) = default;
};

struct SelectAccountData {
    QString answerNumber;
    QList<AccountOption> options; // read by the input only; objects among the elements

    friend bool operator==(const SelectAccountData&, const SelectAccountData&) = default;
};

struct CalculationData {
    double expected = 0;
    double tolerance = 0;
    QString unit;

    friend bool operator==(const CalculationData&, const CalculationData&) = default;
};

struct ExerciseData {
    std::variant<SingleChoiceData, MultipleChoiceData, TrueFalseData, AssociationData, ShortAnswerData,
                 OrderingData, SelectAccountData, CalculationData>
        fields;
    // The right answer as the user reads it, with as much as the data gives.
    QString expectedText;
    // The keys grading reads follow the type's table.
    bool wellFormed = false;

    // Never throws: any JSON value decodes, broken data with wellFormed false.
    static ExerciseData decode(ExerciseType type, const nlohmann::ordered_json& data);

    // The fields of the type the exercise was decoded for, else nullptr.
    template <typename T> const T* as() const { return std::get_if<T>(&fields); }

    friend bool operator==(const ExerciseData&, const ExerciseData&) = default;
};
