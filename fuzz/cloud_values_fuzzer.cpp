#include "platform_error.h"
#include "plugins/cloud_functions.h"
#include "plugins/firestore_values.h"
#include "plugins/network_json.h"

#include <cstddef>
#include <cstdint>

// A reply body as the clients read it: the network decoder, then the
// document decoder and the callable result decoder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView body(data, qsizetype(size));
    if (const auto document = plugins::cloud::decodeNetworkJson<nlohmann::json>(body)) {
        try {
            plugins::firestore::decodeFields(*document);
        } catch (const platform::FirestoreError&) {
        }
    }
    if (const auto result = plugins::cloud::decodeNetworkJson<nlohmann::ordered_json>(body))
        plugins::CloudFunctions::decodeResult(*result);
    return 0;
}
