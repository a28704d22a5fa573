#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

// The profile card's avatar: the app bar's gradient diamond with one upright
// letter, the name's first character upper-cased ("?" for an empty name).
class ProfileAvatar : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit ProfileAvatar(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString letter() const { return _letter; }
    // The name taken as stored, untrimmed.
    static QString letterOf(const QString& name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _letter;
};
