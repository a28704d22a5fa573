/*
 * Id lookups over the graph's lists. Each one scans its list from the start and returns the
 * address of the first element whose id matches, so a later record with the same id is never
 * returned and the cost grows with the list.
 */
#include "content_graph.h"

namespace {
template <typename T> const T* firstWithId(const QList<T>& items, const QString& id)
{
    for (const T& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}
} // namespace

const Account* ContentGraph::accountById(const QString& id) const
{
    return firstWithId(accounts, id);
}
const TextItem* ContentGraph::textItemById(const QString& id) const
{
    return firstWithId(textItems, id);
}
const FinancialStatement* ContentGraph::statementById(const QString& id) const
{
    return firstWithId(statements, id);
}
const PracticeItem* ContentGraph::practiceItemById(const QString& id) const
{
    return firstWithId(practiceItems, id);
}
