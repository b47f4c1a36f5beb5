#pragma once
// Device facts of a desktop: the kernel's release and machine from uname, "linux" as the
// maker, "local" as the installer. The vendor and advertising ids are random UUIDs made once
// and kept in the documents folder; advertising tracking is off and the network address is
// never read.

#include "core/platform/IDevice.h"
#include "core/strings/CString.h"

class IFileSystem;

class CDeviceIos : public IDevice
{
public:
    static constexpr const char* VENDOR_ID_FILE = "vendor_id.txt";
    static constexpr const char* ADVERTISING_ID_FILE = "advertising_id.txt";

    // The file system is borrowed; the ids are kept in its home folder.
    explicit CDeviceIos(IFileSystem* fileSystem);

    const char* GetDeviceId() override;
    const char* GetOSVersion() override { return osVersion.Get(); }
    const char* GetManufacturer() override { return "linux"; }
    const char* GetModel() override { return model.Get(); }
    const char* GetInstallerPackageName() override { return "local"; }
    bool GetMacAddress(unsigned char (&address)[6]) override;
    const char* GetAdvertisingIdentifier() override;
    bool IsAdvertisingTrackingEnabled() override { return false; }
    Math::CVector2i GetDpi() override { return Math::CVector2i(0, 0); }
    int GetCpuInfo() override { return 0; }

private:
    const char* KeptId(CString& id, const char* fileName);

    IFileSystem* fileSystem;
    CString osVersion;
    CString model;
    CString vendorId;
    CString advertisingId;
};
