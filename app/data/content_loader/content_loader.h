#pragma once

#include "core/content/account.h"
#include "core/content/content_graph.h"
#include "core/content/text_item.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace json_decoder {
class JsonRecord;
class PaddedFile;
} // namespace json_decoder
class TextScratch;

// Reads the seven corpus assets, checks every record and builds one immutable
// ContentGraph. Stateless; every operation is static.
class ContentLoader {
public:
    // The Qt resource folder the corpus is compiled into.
    static QString defaultFolder();

    // Loads the corpus off the UI thread and completes on the caller's thread.
    // Throws ContentError (French message) with the first error met.
    static QCoro::Task<std::shared_ptr<const ContentGraph>> load();
    static QCoro::Task<std::shared_ptr<const ContentGraph>> load(QString folder);
    // The same, for a load already under way on another thread (loadFrom,
    // started before the application object existed).
    static QCoro::Task<std::shared_ptr<const ContentGraph>>
    load(std::future<std::shared_ptr<const ContentGraph>> loading);

    // The same load, run on the calling thread. Throws ContentError.
    static ContentGraph loadFrom(const QString& folder);

private:
    // The graph of the corpus in `folder`, read with the scratch it needs.
    static ContentGraph _readGraph(const QString& folder);

    using JsonRecord = json_decoder::JsonRecord;
    template <typename T> using RecordBuilder = std::function<void(const JsonRecord& record, QList<T>& out)>;

    // What `build` makes of each object of the asset, in file order, the asset
    // read into `file`. An error thrown by `build` is reported with the asset
    // name and the line (or element). Large JSON Lines assets are decoded on
    // several threads, so `build` must touch nothing but its arguments and
    // read-only data.
    template <typename T>
    static QList<T> _readJsonl(json_decoder::PaddedFile& file, const QString& path,
                               const RecordBuilder<T>& build);
    template <typename T>
    static QList<T> _readJsonArray(json_decoder::PaddedFile& file, const QString& path,
                                   const RecordBuilder<T>& build);
    // A body is copied into `bodies`, until the graph keeps it folded.
    static std::optional<Account> _classifyAccount(const JsonRecord& record, TextScratch& bodies);
    // The title of an account from its record's title and body.
    static QString _accountTitle(const std::optional<QString>& title, const Utf8Text& body,
                                 const QString& reference);
    // One header for each class that `accounts` use, appended.
    static void _appendClassHeaders(QList<Account>& accounts);
    static TextItem _classifyTextItem(const JsonRecord& record, const QHash<QString, QString>& sections,
                                      TextScratch& bodies);
};
