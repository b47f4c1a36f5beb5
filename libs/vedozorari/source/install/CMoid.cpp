/*
 * Derives the ids that identify an installation, choosing the source by platform: a MAC address, a
 * device id, a vendor id, the clock or a fixed name. Ids are a prefix plus a salted MD5 digest,
 * except for the fixed names. UpdateInstallIds works on the ids already stored in the data it is
 * given, fills in what is missing, and records which kind is current and whether it replaced an
 * earlier one. It saves nothing itself, so the caller has to store the result for the ids to last.
 */
#include "vedozorari/install/CMoid.h"

#include "core/platform/IDevice.h"
#include "vedozorari/install/CMd5.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace Vedozorari
{
namespace
{
// Fixed for every installation so that one device always gives the same id.
const unsigned char moid_salt[16] = {0x9e, 0x37, 0x79, 0xb9, 0x47, 0x72, 0x1f, 0x0a,
                                     0xc3, 0x5d, 0x81, 0x16, 0x2b, 0xe4, 0x6f, 0x58};
// The digest of the all-zero vendor identifier that some devices give to every installation.
const char* const FAULTY_IDFV_INSTALL_ID = "IDFV0cbdf1303b16c6750ff6842920676bbc";

// Null equals nothing, not even another null.
bool Same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

bool IsEmpty(const CString& text) { return text.IsNull() || text.Get()[0] == '\0'; }
} // namespace

void CMoid::GenerateInstallId(const char* source, const char* prefix, CString& out)
{
    std::string text(reinterpret_cast<const char*>(moid_salt), sizeof(moid_salt));
    text += source != nullptr ? source : "";
    // The 16 salt bytes count towards the 255, so at most 239 characters of the source affect the
    // id.
    if (text.size() > 255)
    {
        text.resize(255);
    }
    std::string id = std::string(prefix) + CMd5::HexDigest(text.data(), text.size());
    // A four-letter prefix and 32 hex digits make exactly 36, so only a longer prefix would lead
    // to a cut.
    if (id.size() > 36)
    {
        id.resize(36);
    }
    out.Set(id.c_str());
}

bool CMoid::IsFaultyIdfvInstallId(const char* id)
{
    return id == nullptr || id[0] == '\0' || std::strcmp(id, FAULTY_IDFV_INSTALL_ID) == 0;
}

bool CMoid::GetMacAddress(IDevice& device, CString& out)
{
    unsigned char address[6] = {};
    if (!device.GetMacAddress(address))
    {
        return false;
    }
    // Twelve digits and the terminator. This text is hashed into the id, so changing its letter
    // case or adding separators would change the ids of existing devices.
    char text[13];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", address[0], address[1], address[2], address[3],
                  address[4], address[5]);
    out.Set(text);
    return true;
}

bool CMoid::IsAndroidDeviceReportingCorrectInstallId(IDevice& device)
{
    const char* manufacturer = device.GetManufacturer();
    const char* model = device.GetModel();
    const char* id = device.GetDeviceId();
    // The first group is matched by manufacturer or model alone, whereas the next needs both to
    // match.
    if (Same(manufacturer, "WonderMedia") || Same(model, "SoftwinerEvb") || Same(model, "MIDC409") ||
        Same(model, "M712"))
    {
        return false;
    }
    if ((Same(manufacturer, "CnM") && Same(model, "CnM TouchPad 7")) ||
        (Same(manufacturer, "Versus") && Same(model, "Versus TouchPad 7")) ||
        (Same(manufacturer, "MA700") && Same(model, "MA700")))
    {
        return false;
    }
    // Besides null and empty ids, one particular value is refused as an identifier.
    return id != nullptr && id[0] != '\0' && !Same(id, "9774d56d682e549c");
}

// Creates the vendor id if none is stored or the stored one is faulty; a good stored id is kept
// even if the device now reports another. An empty stored id counts as faulty and is generated
// again. If the device gives no id, a faulty one ends up empty and a missing one stays null.
void CMoid::UpdateVendorInstallId(IDevice& device, SInstallIdData& data)
{
    const bool stored = !data.vendorInstallId.IsNull();
    const bool faulty = stored && IsFaultyIdfvInstallId(data.vendorInstallId.Get());
    if (faulty)
    {
        data.vendorInstallId.Set("");
    }
    const char* vendorId = device.GetDeviceId();
    if ((faulty || !stored) && vendorId != nullptr && vendorId[0] != '\0')
    {
        GenerateInstallId(vendorId, "IDFV", data.vendorInstallId);
    }
}

void CMoid::UpdateInstallIds(EPlatform platform, IDevice& device, SInstallIdData& data)
{
    switch (platform)
    {
    case PLATFORM_IOS:
    {
        CString mac;
        const bool haveMac = GetMacAddress(device, mac);
        const bool primaryStored = !IsEmpty(data.primaryInstallId);
        if (!primaryStored && haveMac)
        {
            GenerateInstallId(mac.Get(), "MOID", data.primaryInstallId);
        }
        UpdateVendorInstallId(device, data);
        if (haveMac)
        {
            data.currentKind = KIND_MAC;
        }
        else
        {
            data.currentKind = KIND_VENDOR;
            // A stored primary id shows that an earlier run could read the MAC address. Now that
            // it cannot, the vendor id takes over and the switch is recorded.
            if (primaryStored)
            {
                data.changed = true;
                data.previousKind = KIND_MAC;
            }
        }
        break;
    }
    case PLATFORM_ANDROID:
        // The device is consulted only when no id is stored, so later runs keep the first id.
        if (IsEmpty(data.primaryInstallId))
        {
            if (IsAndroidDeviceReportingCorrectInstallId(device))
            {
                GenerateInstallId(device.GetDeviceId(), "MOID", data.primaryInstallId);
            }
            else
            {
                char clock[32];
                // With no usable device id, the clock in milliseconds is hashed instead. It
                // differs between runs, so this id lasts only if stored, and its own prefix sets
                // it apart from ids based on the device.
                std::snprintf(clock, sizeof(clock), "%lld",
                              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         std::chrono::steady_clock::now().time_since_epoch())
                                                         .count()));
                GenerateInstallId(clock, "NOMO", data.primaryInstallId);
            }
        }
        data.currentKind = KIND_DEVICE_ID;
        break;
    case PLATFORM_OSX:
        data.primaryInstallId.Set("OSX");
        data.currentKind = KIND_PLATFORM_NAME;
        break;
    case PLATFORM_WINDOWS:
        data.primaryInstallId.Set("WIN");
        data.currentKind = KIND_PLATFORM_NAME;
        break;
    case PLATFORM_LINUX:
        // Every Linux installation would share the bare platform name: use the host's random
        // vendor id instead, and never read the MAC address. A primary id stored by an older
        // build becomes the previous id.
        if (Same(data.primaryInstallId.Get(), "LINUX"))
        {
            // Cleared so that the bare platform name is not taken for a previous id below.
            data.primaryInstallId = CString();
        }
        UpdateVendorInstallId(device, data);
        data.currentKind = KIND_VENDOR;
        if (!IsEmpty(data.primaryInstallId))
        {
            data.changed = true;
            data.previousKind = KIND_MAC;
        }
        break;
    }
}
} // namespace Vedozorari
