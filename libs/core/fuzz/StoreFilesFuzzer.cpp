// Any bytes read as one of the store's files (delivered purchases, saved store state, kept
// purchases, open payments) are refused or give records whose texts all lie within the bytes.
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/store/CIosStore.h"
#include "core/store/CLocalStoreHandler.h"
#include "core/store/CPurchases.h"
#include "core/store/CPurchasesLoader.h"
#include "core/store/CStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// A folder that does not exist: the readers under test find no files of their own.
const char* const NO_FOLDER = "/nonexistent-grell-fuzz/";

void CheckText(const char* text, size_t limit)
{
    if (text == nullptr || std::strlen(text) > limit)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // An exact copy: a read past the end is a fault the sanitizer sees.
    const std::vector<unsigned char> bytes(data, data + size);
    const unsigned int length = static_cast<unsigned int>(bytes.size());

    CPurchases purchases;
    CPurchasesLoader::Load(purchases, bytes.data(), length);
    for (int i = 0; i < purchases.GetCount(); ++i)
    {
        CheckText(purchases.GetPurchase(i).GetProductId(), size);
        CheckText(purchases.GetPurchase(i).GetReceipt(), size);
    }

    CStore::CSavedStoreState state(NO_FOLDER);
    if (!state.Read(bytes.data(), length) && (state.GetState() != 0 || state.GetProductId()[0] != '\0'))
        std::abort();
    CheckText(state.GetProductId(), size);

    CIosStore store(CVector<SProductDefinition>(), nullptr, NO_FOLDER);
    store.LoadKeptPurchases(bytes.data(), length);
    CLocalStoreHandler handler(nullptr, NO_FOLDER);
    handler.LoadPayments(bytes.data(), length);
    return 0;
}
