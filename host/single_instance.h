#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

class QSocketNotifier;

// Keeps the program to one running instance per user data folder, so that two
// of them never write the same saved state. The first start holds a lock file
// in that folder and listens on a local socket named after it; a later start
// finds the lock, asks the first to show its window and ends without writing
// anything of the user's.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        first,       // this is the one instance (or the folder cannot hold a lock: nothing to guard)
        handedOver,  // another instance holds the folder and brought its window to the front
        alreadyOpen, // another instance holds the folder and did not answer
    };
    // How long a later start waits for the first instance's answer.
    static constexpr std::chrono::milliseconds answerWait{2000};

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder, a lock left by a process that is gone included, or
    // asks the instance that holds it to show itself.
    Claim claim();

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    void listen();
    void answer();
    bool askFirstInstance() const;

    QString _folder;
    QString _socketPath;
    QLockFile _lock;
    int _server = -1;
    QSocketNotifier* _notifier = nullptr;
};
