#pragma once

#include "core/content/statement_section.h"
#include "ui/kit/themed.h"

#include <QAbstractButton>
#include <QWidget>

namespace ui {
class IconView;
}

// The header of a statement section: its title and a chevron; a click, Enter
// or Space opens or closes the section.
class StatementSectionHeader : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit StatementSectionHeader(const QString& title, QWidget* parent = nullptr);

    void setOpen(bool open);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::IconView* _chevron;
};

// One section of a statement's readable view, open at first: under its
// header, one compact row per line (code, label, "déductif" on a contra
// line), then the subtotal, muted, when the section has one.
class StatementSectionTile : public QWidget {
    Q_OBJECT
public:
    explicit StatementSectionTile(const StatementSection& section, QWidget* parent = nullptr);

    bool isOpen() const;
    StatementSectionHeader* header() const { return _header; }

private:
    StatementSectionHeader* _header;
    QWidget* _content;
};
