#include "data/local_store/app_state_store.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A saved state that reads must write back to a text that reads as the same
// state and writes the same text again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The preference store hands over valid UTF-8 only.
    const QByteArray text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).toUtf8();
    const std::optional<AppState> state = AppStateStore::decode(text);
    if (!state)
        return 0;
    const QByteArray encoded = AppStateStore::encode(*state);
    const std::optional<AppState> again = AppStateStore::decode(encoded);
    if (!again || !(*again == *state) || AppStateStore::encode(*again) != encoded)
        std::abort();
    return 0;
}
