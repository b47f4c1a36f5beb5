/*
 * Reads the list of appointment ids and their regeneration intervals from JSON, either from the
 * bundled resource file or from text handed to the constructor. Parsing happens once, during
 * construction, and the getters then answer from the entries in memory. Unreadable input is logged
 * and leaves the provider without entries.
 */
#include "appointment/AppointmentProvider.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/rpc/RpcJson.h"

const char* const AppointmentProvider::mFileName = "res/appointments.json";

AppointmentProvider::AppointmentProvider()
{
    unsigned int size = 0;
    unsigned char* data = CAppFileUtil::LoadFileData(mFileName, size);
    if (data != nullptr && size != 0)
        InitFromJson(reinterpret_cast<const char*>(data), size, mFileName);
    else
        CLog::Error("Appointments: %s cannot be read; no appointments", mFileName);
    // The entries hold only numbers copied out of the text, so the buffer can go as soon as
    // parsing is done. Deleting a null pointer is harmless when the file could not be loaded.
    delete[] data;
    read = true;
}

AppointmentProvider::AppointmentProvider(const char* text, size_t length, const char* name)
{
    InitFromJson(text, length, name);
    read = true;
}

void AppointmentProvider::InitFromJson(const char* text, size_t length, const char* name)
{
    Json::CJsonParser parser;
    const bool parsed =
        text != nullptr && length != 0 &&
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length)) &&
        parser.IsValid() && parser.GetRoot() != nullptr;
    const Json::CJsonNode* list = parsed ? Vedozorari::RpcJson::Member(parser.GetRoot(), "appointments") : nullptr;
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Appointments: %s holds no \"appointments\" array; no appointments", name);
        return;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        const long long id = Vedozorari::RpcJson::ReadInt64(element, "itemTypeId");
        const long long interval = Vedozorari::RpcJson::ReadInt64(element, "regenerationInterval");
        bool found = false;
        // Ids stay unique. If id 5 is listed with 60 and again with 90, one entry remains, in its
        // first position, with the interval 90.
        for (SEntry& entry : entries)
        {
            if (entry.id == id)
            {
                entry.interval = interval;
                found = true;
            }
        }
        if (!found)
            entries.PushBack(SEntry{id, interval});
    }
}

CVector<long long> AppointmentProvider::GetAppointmentIds() const
{
    CVector<long long> ids;
    for (const SEntry& entry : entries)
        ids.PushBack(entry.id);
    return ids;
}

long long AppointmentProvider::GetRegenerationIntervalForAppointment(long long id)
{
    for (const SEntry& entry : entries)
    {
        if (entry.id == id)
            return entry.interval;
    }
    // An unknown id yields 0, so a caller that adds the interval to the current time gets a wait
    // that is already over.
    return 0;
}
