#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char answerText[] = "ok";

// The socket lives in the user's own runtime folder, named after the data
// folder it guards: instances of other users or of another data folder never meet.
QString socketPathFor(const QString& dataFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QDir(dataFolder).absolutePath().toUtf8(), QCryptographicHash::Sha256);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("talvorin-%1.sock").arg(QString::fromLatin1(hash.toHex().left(16))));
}

// A local stream socket that no child process inherits.
int localSocket()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

#ifdef MSG_NOSIGNAL
constexpr int noSignal = MSG_NOSIGNAL;
#else
constexpr int noSignal = 0;
#endif

// The address of a socket path; false when the path is too long for one.
bool addressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , _folder(dataFolder)
    , _socketPath(socketPathFor(dataFolder))
    , _lock(QDir(dataFolder).filePath(QStringLiteral("instance.lock")))
{
    // A running instance holds its lock however long it runs; only a lock
    // whose process is gone is taken over.
    _lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (_server >= 0) {
        ::close(_server);
        ::unlink(QFile::encodeName(_socketPath).constData());
    }
}

SingleInstance::Claim SingleInstance::claim()
{
    QDir().mkpath(_folder);
    if (_lock.tryLock(0)) {
        listen();
        return Claim::first;
    }
    if (_lock.error() != QLockFile::LockFailedError)
        return Claim::first; // no lock can be made here: there is nothing to guard
    return askFirstInstance() ? Claim::handedOver : Claim::alreadyOpen;
}

void SingleInstance::listen()
{
    sockaddr_un address;
    if (!addressOf(_socketPath, address))
        return;
    const int server = localSocket();
    if (server < 0)
        return;
    ::fcntl(server, F_SETFL, O_NONBLOCK);
    // Holding the lock, this instance owns the name: a socket left by a killed one goes.
    ::unlink(address.sun_path);
    if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(server, 8) != 0) {
        ::close(server);
        return;
    }
    _server = server;
    _notifier = new QSocketNotifier(qintptr(server), QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &SingleInstance::answer);
}

// Any connection is a request for the window; the answer tells the asker it was heard.
void SingleInstance::answer()
{
    for (;;) {
        const int connection = ::accept(_server, nullptr, nullptr);
        if (connection < 0)
            return;
        emit activationRequested();
        (void)::send(connection, answerText, sizeof(answerText) - 1, noSignal);
        ::close(connection);
    }
}

bool SingleInstance::askFirstInstance() const
{
    sockaddr_un address;
    if (!addressOf(_socketPath, address))
        return false;
    const QDeadlineTimer deadline(answerWait);
    // The first instance listens right after taking its lock: a start in
    // between finds no socket yet and tries again.
    while (!deadline.hasExpired()) {
        const int socket = localSocket();
        if (socket < 0)
            return false;
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(socket);
            QThread::msleep(50);
            continue;
        }
        pollfd reply{socket, POLLIN, 0};
        char text[sizeof(answerText)] = {};
        const bool answered =
            ::poll(&reply, 1, int(deadline.remainingTime())) == 1 &&
            ::recv(socket, text, sizeof(text) - 1, 0) == qsizetype(sizeof(answerText) - 1) &&
            std::strcmp(text, answerText) == 0;
        ::close(socket);
        return answered;
    }
    return false;
}
