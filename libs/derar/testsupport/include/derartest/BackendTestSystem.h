/*
 * Implements ISystem together with the file system, device and locale it hands out, which are all
 * the same object. Creating it points the process-wide bundle directory at its temporary folder
 * and destroying it clears that again, so two of these must not be alive at once, and code that
 * reads the bundle has to finish first. Input, sound and the platform proxy are not provided:
 * their getters return null.
 */
#pragma once
// A host for the backend manager in tests: its folders are one temporary folder, which is also
// the bundle, so a test writes "derar_config.json" there before building the manager. The
// device and locale are fixed.

#include "core/math/CVector2i.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/IDevice.h"
#include "core/platform/IDeviceLocale.h"
#include "core/platform/IFileSystem.h"
#include "core/platform/ISystem.h"
#include "coretest/TempFolder.h"

#include <string>

// The three smaller interfaces are private bases, so a test reaches them the way the game does,
// through the getters of ISystem.
class BackendTestSystem : public ISystem, private IFileSystem, private IDevice, private IDeviceLocale
{
public:
    BackendTestSystem() { CFileFolders::SetBundleDirectory(folder.Path().c_str()); }
    // Runs before the folder member is destroyed, so the bundle directory does not go on naming a
    // folder that is gone.
    ~BackendTestSystem() override { CFileFolders::SetBundleDirectory(nullptr); }

    const TempFolder& Folder() const { return folder; }

    // A configuration for a backend on 127.0.0.1 at this port; extra members may be appended.
    static std::string Config(const std::string& port, const std::string& extra = std::string())
    {
        // The extra text goes in directly before the closing brace, so it has to start with a
        // comma, as in , "key": 1. Most numbers are written as strings here, while the two
        // switches are real booleans.
        return "{\"host\": \"127.0.0.1\", \"port\": \"" + port +
               "\", \"page\": \"rpc\", \"simultaneousRequests\": \"4\", \"maxLives\": \"5\", "
               "\"regenerationInterval\": \"1800\", \"version\": \"1.5\", \"buildString\": \"test\", "
               "\"appId\": \"4242\", \"appSecret\": \"\", \"compressData\": false, \"live\": false" +
               extra + "}";
    }
    void WriteConfig(const std::string& text) const { folder.Write("derar_config.json", text); }

    // There is no input or sound in tests: the create calls return null and the release calls have
    // nothing to free.
    IInputTouch* CreateTouchInput(IInputTouchCallback*) override { return nullptr; }
    void ReleaseTouchInput(IInputTouch*) override {}
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override { return nullptr; }
    void ReleaseKeyboardInput(IInputKeyboard*) override {}
    ISoundManager* CreateSoundManager(bool, bool, bool) override { return nullptr; }
    void ReleaseSoundManager(ISoundManager*) override {}
    // Returns this object itself, so the pointer is valid for as long as the system lives and is
    // not the caller's to delete.
    IFileSystem* GetFileSystem() override { return this; }
    IDevice* GetDevice() override { return this; }
    IDeviceLocale* GetDeviceLocale() override { return this; }
    void SetScreenSize(const Math::CVector2i&) override {}
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

private:
    // All three directories are the same folder, so a file written through one is found through
    // the others and through the bundle.
    const char* GetHomeDirectory() override { return folder.Path().c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return folder.Path().c_str(); }
    const char* GetCacheDirectory() override { return folder.Path().c_str(); }

    const char* GetDeviceId() override { return "test-device"; }
    const char* GetOSVersion() override { return "1.0"; }
    const char* GetManufacturer() override { return "Maker"; }
    const char* GetModel() override { return "Box"; }
    const char* GetInstallerPackageName() override { return ""; }
    // Reports failure and leaves the array unwritten, so the caller must not read it.
    bool GetMacAddress(unsigned char (&)[6]) override { return false; }
    const char* GetAdvertisingIdentifier() override { return ""; }
    bool IsAdvertisingTrackingEnabled() override { return false; }
    Math::CVector2i GetDpi() override { return Math::CVector2i(96, 96); }
    int GetCpuInfo() override { return 0; }

    const char* GetLanguage() override { return "en"; }
    const char* GetCountry() override { return "GB"; }

    TempFolder folder;
};
