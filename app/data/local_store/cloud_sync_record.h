#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What this installation knows of the last signed-in user's cloud copy, kept
// beside the state: the copy as last read or written here (the base of a
// three-way merge) and whether the state holds changes that the copy lacks.
struct CloudSyncRecord {
    QString uid; // empty: nobody has signed in here yet
    // Signed in, or the session was lost without a sign-out: the user's
    // changes are still theirs to bring to the copy.
    bool signedIn = false;
    // `version` and `baseText` describe the copy as read or written here.
    // When false, `baseText` is the state as it was at sign-in, so that only
    // the changes made since then are merged into the copy once it is read.
    bool read = false;
    QString version;     // the copy's update time; empty when it does not exist
    QByteArray baseText; // the base's JSON text; empty when there is none
    // Changes made here that the copy lacks.
    bool pending = false;

    // The entry's text: the fields first, the base last.
    QByteArray encode() const;
    // The record an entry's text holds; the empty record when it cannot be read.
    static CloudSyncRecord decode(const QByteArray& text);

    friend bool operator==(const CloudSyncRecord&, const CloudSyncRecord&) = default;
};
