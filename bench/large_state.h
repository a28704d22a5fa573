/*
 * Builds a user state at the size the benchmarks treat as largest, starting from the store's
 * default state and filling it with numbered synthetic records. Mastery records are added one id
 * at a time through withRecord. Sessions are marked completed, each holding 20 answers.
 * Favourites, history entries and recent searches are appended in their own loops.
 */
#pragma once

// The user state at its expected largest: 10,000 mastery records, 50 sessions
// of 20 answers, 1,000 favourites, full history and recent searches.

#include "data/local_store/app_state_store.h"

inline AppState largeSavedState()
{
    AppState state = AppStateStore::_defaultState();
    const Instant when = Instant::local(QDate(2025, 3, 1), 9, 30, 0, 123456);
    for (int i = 0; i < 10000; ++i) {
        // Zero-padded to five digits, so i = 7 gives "exercise-00007".
        const QString id = QStringLiteral("exercise-%1").arg(i, 5, 10, QLatin1Char('0'));
        state.mastery = state.mastery.withRecord(
            id, MasteryRecord{id, MasteryState(i % 4), i % 3, QStringLiteral("2025-03-01")});
    }
    for (int s = 0; s < 50; ++s) {
        PracticeSession session;
        session.id = QStringLiteral("session-%1").arg(s);
        session.mode = SessionMode::practice;
        session.size = 20;
        session.status = SessionStatus::completed;
        session.startedAt = when;
        session.completedAt = when;
        for (int a = 0; a < 20; ++a) {
            const QString id = QStringLiteral("exercise-%1").arg(a);
            session.exerciseIds.append(id);
            session.answers.append(Answer{id, nlohmann::ordered_json::array({1, 3}), a % 2 == 0,
                                          QStringLiteral("Réponses B et D")});
        }
        // Set to 20, equal to the session size, which is one past the last answered question.
        session.currentIndex = 20;
        state.sessions.append(session);
    }
    for (int f = 0; f < 1000; ++f)
        state.favorites.append(Favorite{QStringLiteral("account"), QStringLiteral("acc-%1").arg(f),
                                        QStringLiteral("Compte de charges n° %1").arg(f),
                                        QString::number(600000 + f)});
    for (int h = 0; h < 50; ++h)
        state.history.append(HistoryEntry{QStringLiteral("text"), QStringLiteral("t%1").arg(h),
                                          QStringLiteral("Texte %1").arg(h), QString(), when});
    for (int r = 0; r < 10; ++r)
        state.recentSearches.append(QStringLiteral("recherche %1").arg(r));
    return state;
}
