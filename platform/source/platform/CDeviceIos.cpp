/*
 * Describes the device from uname and hands out two ids kept in files under the home directory.
 * Both id getters go through KeptId, which turns to the file only until the id is held in memory.
 */
#include "platform/CDeviceIos.h"

#include "core/platform/IFileSystem.h"
#include "platform/CDeviceIdFile.h"

#include <sys/utsname.h>

#include <string>

CDeviceIos::CDeviceIos(IFileSystem* fileSystem) : fileSystem(fileSystem)
{
    struct utsname name;
    if (uname(&name) == 0)
    {
        osVersion.Set(name.release);
        model.Set(name.machine);
    }
    else
    {
        osVersion.Set("unknown");
        model.Set("unknown");
    }
}

const char* CDeviceIos::GetDeviceId() { return KeptId(vendorId, VENDOR_ID_FILE); }

const char* CDeviceIos::GetAdvertisingIdentifier() { return KeptId(advertisingId, ADVERTISING_ID_FILE); }

bool CDeviceIos::GetMacAddress(unsigned char (&address)[6])
{
    for (unsigned char& byte : address)
        byte = 0;
    return false;
}

const char* CDeviceIos::KeptId(CString& id, const char* fileName)
{
    if (!id.IsNull())
        return id.Get();
    if (fileSystem == nullptr)
        return nullptr;
    const std::string path = std::string(fileSystem->GetHomeDirectory()) + fileName;
    // A failure leaves the id null, so the next call tries the file again instead of remembering
    // the failure.
    if (!CDeviceIdFile::LoadOrCreate(path.c_str(), id))
        return nullptr;
    return id.Get();
}
