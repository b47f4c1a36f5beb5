#pragma once
// Facts about the device and its identifiers, for the backend's device record and install ids.

#include "core/math/CVector2i.h"

class IDevice
{
public:
    virtual ~IDevice() {}
    // The vendor identifier as uppercase UUID text; null when none can be had.
    virtual const char* GetDeviceId() = 0;
    virtual const char* GetOSVersion() = 0;
    virtual const char* GetManufacturer() = 0;
    virtual const char* GetModel() = 0;
    virtual const char* GetInstallerPackageName() = 0;
    // True with the address filled; false with six zero bytes when it is not read.
    virtual bool GetMacAddress(unsigned char (&address)[6]) = 0;
    virtual const char* GetAdvertisingIdentifier() = 0;
    virtual bool IsAdvertisingTrackingEnabled() = 0;
    virtual Math::CVector2i GetDpi() = 0;
    virtual int GetCpuInfo() = 0;
};
