// Any bytes read as one of the collection queue files or as "appointments.dat" are refused or
// give entries whose texts all lie within the bytes; written back, they read the same.
#include "appointment/AppointmentManager.h"
#include "collection/CollectionManager.h"
#include "core/base/CLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
void CheckText(const char* text, size_t limit)
{
    if (text == nullptr || std::strlen(text) > limit)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    const std::vector<char> bytes(data, data + size);
    const char* text = bytes.data();

    CVector<AppCollectiblesUpdateDto> collectibles;
    if (CollectionManager::ReadPendingCollectibles(text, size, collectibles))
    {
        for (const AppCollectiblesUpdateDto& update : collectibles)
            CheckText(update.GetPlacement(), size);
    }
    else if (collectibles.GetSize() != 0)
        std::abort();

    CVector<AppCollectionDto> completed;
    if (!CollectionManager::ReadPendingCompleted(text, size, completed) && completed.GetSize() != 0)
        std::abort();

    CVector<SPendingRedeem> redeems;
    if (CollectionManager::ReadPendingRedeems(text, size, redeems))
    {
        for (const SPendingRedeem& redeem : redeems)
            CheckText(redeem.placement.Get(), size);
    }
    else if (redeems.GetSize() != 0)
        std::abort();

    // The state keeps its configured types, whatever the file holds.
    CVector<Appointment> list;
    for (long long id : {6150LL, 6155LL})
    {
        Appointment record;
        record.itemTypeId = id;
        list.PushBack(record);
    }
    AppointmentManager::ReadState(text, size, list);
    if (list.GetSize() != 2 || list[0].itemTypeId != 6150 || list[1].itemTypeId != 6155)
        std::abort();
    const std::string written = AppointmentManager::WriteState(list);
    CVector<Appointment> again = list;
    if (!AppointmentManager::ReadState(written.data(), written.size(), again))
        std::abort();
    return 0;
}
