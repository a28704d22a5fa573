/*
 * Collects the links for one account's page in a single pass over the corpus: passages sharing its
 * number, accounts whose stored parent is its number, and real accounts with its own parent. It
 * then sorts the last two by number and takes the siblings on either side as previous and next.
 */
#include "account_neighbours.h"

#include <algorithm>

AccountNeighbours AccountNeighbours::of(const QList<Account>& accounts, const Account& account)
{
    AccountNeighbours out;
    QList<const Account*> siblings;
    for (const Account& other : accounts) {
        if (other.reference == account.reference && other.id != account.id)
            out.otherPassages.append(&other);
        if (other.parentReference == account.reference)
            out.subAccounts.append(&other);
        if (other.parentReference == account.parentReference && other.isReal)
            siblings.append(&other);
    }
    // Stable: passages sharing a number keep their corpus order.
    const auto byReference = [](const Account* a, const Account* b) { return a->reference < b->reference; };
    std::stable_sort(out.subAccounts.begin(), out.subAccounts.end(), byReference);
    std::stable_sort(siblings.begin(), siblings.end(), byReference);

    const auto self = std::find_if(siblings.cbegin(), siblings.cend(),
                                   [&](const Account* sibling) { return sibling->id == account.id; });
    // The account is found among the siblings only when it is real, since the sibling filter keeps
    // real accounts; a non-real account gets neither previous nor next.
    if (self != siblings.cend()) {
        if (self != siblings.cbegin())
            out.previous = *(self - 1);
        if (self + 1 != siblings.cend())
            out.next = *(self + 1);
    }
    return out;
}
