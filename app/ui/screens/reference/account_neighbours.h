#pragma once

#include "core/content/account.h"

#include <QList>

// What the page of one account links to, from the whole chart as stored:
// the other passages of its number (corpus order), its sub-accounts (stored
// parent equals its number) and the real accounts beside it at its level,
// both sorted by number in code-unit order. Widget-free.
struct AccountNeighbours {
    QList<const Account*> otherPassages;
    QList<const Account*> subAccounts;
    const Account* previous = nullptr;
    const Account* next = nullptr;

    static AccountNeighbours of(const QList<Account>& accounts, const Account& account);
};
