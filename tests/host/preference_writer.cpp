// Writes numbered values to a preference file as fast as it can, for the
// crash test: "preference_writer <file> <count>".

#include "plugins/file_preference_store.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    auto store = plugins::FilePreferenceStore::openFile(path);
    // A large value makes each write take long enough to be cut in the middle.
    const QString padding(200000, QLatin1Char('x'));
    for (int i = 0; i < count; ++i) {
        store->setString(QStringLiteral("kestralon:v1"), QString::number(i) + QLatin1Char(':') + padding);
        if (i % 8 == 0)
            store->waitForWrites();
    }
    store->waitForWrites();
    return 0;
}
