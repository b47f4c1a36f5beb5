#pragma once
// Forms the install ids of an installation from what the device tells. The ids are salted MD5
// digests behind a four-letter prefix, 36 characters in all.

#include "core/platform/EPlatform.h"
#include "core/strings/CString.h"

class IDevice;

namespace Vedozorari
{
class CMoid
{
public:
    enum EInstallIdKind
    {
        KIND_DEVICE_ID = 0,
        KIND_MAC = 1,
        KIND_VENDOR = 2,
        KIND_PLATFORM_NAME = 3,
    };

    struct SInstallIdData
    {
        CString primaryInstallId;
        CString vendorInstallId;
        int currentKind = KIND_PLATFORM_NAME;
        int previousKind = KIND_PLATFORM_NAME;
        bool changed = false;
    };

    static void GenerateInstallId(const char* source, const char* prefix, CString& out);
    static void UpdateInstallIds(EPlatform platform, IDevice& device, SInstallIdData& data);
    // Null, empty or the one vendor id some devices are known to give to every installation.
    static bool IsFaultyIdfvInstallId(const char* id);
    static bool GetMacAddress(IDevice& device, CString& out);
    static bool IsAndroidDeviceReportingCorrectInstallId(IDevice& device);

private:
    // The vendor-id branch: a faulty stored vendor id is formed anew from the device.
    static void UpdateVendorInstallId(IDevice& device, SInstallIdData& data);
};
} // namespace Vedozorari
