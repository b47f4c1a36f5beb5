#pragma once
// The store manager with everything it needs for a test: the local store in a fresh documents
// folder, the loopback backend behind the product API, and frames driven by hand.

#include "core/base/SP.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/store/CLocalStoreSettings.h"
#include "coretest/TempFolder.h"
#include "gametest/FolderFileSystem.h"
#include "store/IStoreManagerListener.h"
#include "store/SPendingPurchaseData.h"
#include "store/StoreManager.h"
#include "vedozorari-clientapi/product/AppProductApi.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozoraricommontest/StubBackend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class StoreRigProviders : public Vedozorari::ISignInSourceProvider,
                          public Vedozorari::IInstallIdProvider,
                          public Vedozorari::ICoreUserIdProvider,
                          public Vedozorari::ITimeProvider
{
public:
    Vedozorari::SignInSource GetSignInSource() override { return 22; }
    const char* GetInstallId() override { return "IDFV0123"; }
    long long GetCoreUserId() override { return coreUserId; }
    long long GetSecsSince1970() override { return 1700000000; }

    long long coreUserId = 0;
};

// Every event as a line; completed purchases are kept.
class StoreEvents : public IStoreManagerListener
{
public:
    void OnStorePurchaseFailedWithError(Vedozorari::ProductPackageType type) override
    {
        lines.push_back("failed " + std::to_string(type));
    }
    void OnStorePurchaseCanceled(Vedozorari::ProductPackageType type) override
    {
        lines.push_back("cancelled " + std::to_string(type));
    }
    void OnStorePurchaseCompleted(SP<SPendingPurchaseData> purchase) override
    {
        lines.push_back("completed " + std::to_string(purchase->packageType));
        completed.push_back(purchase);
        if (onCompleted)
            onCompleted(purchase);
    }

    std::vector<std::string> lines;
    std::vector<SP<SPendingPurchaseData>> completed;
    std::function<void(SP<SPendingPurchaseData>)> onCompleted;
};

class StoreRig
{
public:
    StoreRig() : persistence(home.Path().c_str(), false), api(stubs.api), fileSystem(home.Path())
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    }
    ~StoreRig()
    {
        manager.reset();
        CFileFolders::SetBundleDirectory(nullptr);
    }
    StoreRig(const StoreRig&) = delete;
    StoreRig& operator=(const StoreRig&) = delete;

    // A new manager, as after a restart; frame time starts again at 0.
    void Start()
    {
        manager.reset();
        timer = CTimer();
        manager = std::make_unique<StoreManager>(providers, providers, providers, providers, api, stubs.rpcData,
                                                 fileSystem, PLATFORM_LINUX, events, nullptr, persistence, true);
        manager->Initialize();
    }

    // One frame of the given length; the backend's answers arrive in it too.
    void Frame(float seconds = 0.1f)
    {
        timer.Advance(seconds);
        manager->Update(timer);
        stubs.sender.SendAll(true);
        stubs.http.Poll();
    }

    // Frames of 0.1 s until done, for at most the wall-clock time given: the backend's answers
    // take real time, seconds on a busy machine; only a wait that would never end reaches the
    // bound.
    bool FramesUntil(const std::function<bool()>& done, int wallMs = 60000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void Answer(const std::string& settings) { home.Write(CLocalStoreSettings::FILENAME, settings); }

    std::string PendingFile() const
    {
        std::string text;
        persistence.LoadText(StoreManager::PENDING_RECEIPTS_FILENAME, text, providers.coreUserId);
        return text;
    }

    StubBackend stubs;
    TempFolder home;
    Vedozorari::CSDPersistenceManager persistence;
    StoreRigProviders providers;
    Vedozorari::AppProductApi api;
    FolderFileSystem fileSystem;
    StoreEvents events;
    CTimer timer;
    std::unique_ptr<StoreManager> manager;
};
