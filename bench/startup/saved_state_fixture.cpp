// Saves the largest expected user state where TALVORIN reads it at start-up,
// in its stored format (bench/startup.sh --saved-state).

#include "large_state.h"
#include "plugins/file_preference_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TALVORIN"));
    QCoreApplication::setOrganizationName(QStringLiteral("TALVORIN"));
    plugins::FilePreferenceStorePlugin plugin;
    const std::shared_ptr<platform::PreferenceStore> store = QCoro::waitFor(plugin.open());
    QCoro::waitFor(store->setUtf8(AppStateStore::entryKey, AppStateStore::encode(largeSavedState())));
    std::static_pointer_cast<plugins::FilePreferenceStore>(store)->waitForWrites();
    return 0;
}
