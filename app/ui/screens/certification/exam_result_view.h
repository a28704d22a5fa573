#pragma once

#include "repositories/certification_repository.h"
#include "ui/kit/themed.h"

#include <QWidget>

// The outcome of a submitted exam: a medal or a dissatisfied face, the
// verdict, the score against the 75 % required, then "Voir mon certificat"
// (passed with a certificate) or the retry terms, and "Retour".
class ExamResultView : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit ExamResultView(const ExamResult& result, QWidget* parent = nullptr);

signals:
    void certificateRequested(const QString& id);
    void backRequested();
};
