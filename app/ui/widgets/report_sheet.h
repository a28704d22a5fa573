#pragma once

#include "data/models/favorite.h"
#include "ui/kit/themed.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QButtonGroup;

namespace ui {

class AsyncAction;
class BottomSheet;
class Button;
class Text;
class TextField;

// Hands a report to the content-report service; completes once the store
// accepted it and throws on any failure.
using ContentReportSender = std::function<QCoro::Task<>(ContentReport)>;

// The report sheet's content: the form (kind of problem, optional comment,
// "Envoyer"), then the receipt once the service accepted the report. A failed
// sending is not confirmed: the form stays filled in with a French error
// under it, for another try. There is no busy state, so a second press sends
// a second report.
class ReportSheetContent : public Themed<QWidget> {
    Q_OBJECT
public:
    ReportSheetContent(const QString& contentId, const QString& contentTitle, const QString& contentType,
                       ContentReportSender send, QWidget* parent = nullptr);

    // Keys and labels, in the order the form lists them.
    static const QList<std::pair<QString, QString>>& reportTypes();
    // "Référence : " and the id's last six characters (the whole id when shorter).
    static QString receiptReference(const QString& contentId);

    bool isSent() const { return _sent; }
    // The French text shown when the last send failed; empty otherwise.
    QString failureText() const;
    QString chosenType() const { return _chosen; }
    Button* sendButton() const { return _send; }
    TextField* commentField() const { return _comment; }

signals:
    void closeRequested();

private:
    void submit();
    void showReceipt();

    QString _contentId;
    QString _contentTitle;
    QString _contentType;
    ContentReportSender _sender;
    AsyncAction* _sending;
    QString _chosen;
    bool _sent = false;
    QWidget* _form;
    QButtonGroup* _group;
    TextField* _comment;
    Button* _send;
    Text* _failure;
};

// Opens the report sheet over the window of `context`; the sheet emits
// closed() when it goes. Each opening starts with a fresh form.
BottomSheet* showReportSheet(QWidget* context, const QString& contentId, const QString& contentTitle,
                             const QString& contentType, ContentReportSender send);

} // namespace ui
