#pragma once

#include "text.h"

namespace ui {

// A title on one line, cut with "…" to the width it is given: it cuts itself
// again whenever that width or its font changes, so neighbours growing with
// the text size never leave it clipped. The full text stays its accessible
// name, and its tooltip while it is cut.
class ElidedText : public Text {
    Q_OBJECT
public:
    explicit ElidedText(const QString& text = {}, TextStyle style = TextStyle::BodyMedium,
                        QWidget* parent = nullptr);

    QString full() const { return _full; }
    void setFull(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString _full;
};

} // namespace ui
