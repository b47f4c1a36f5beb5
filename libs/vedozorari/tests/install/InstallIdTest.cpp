/*
 * Checks how an install id is derived from a vendor id, kept in a data folder and reported at app
 * start, and how a version check passes on the backend's answer. A StartUp object stands for one
 * run of the app: it builds a startup manager over a folder, and a second one over the same folder
 * acts as the next run. Reports outlives those runs, so the calls of several starts collect in one
 * tracker and one list of loads. The version check instead goes through a running stub backend and
 * has to be pumped until its listener hears an answer.
 */
#include "core/platform/IDevice.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "vedozorari-clientapi/app/AppApi.h"
#include "vedozorari/install/CClientVersionChecker.h"
#include "vedozorari/install/CInstallIdStore.h"
#include "vedozorari/install/CMd5.h"
#include "vedozorari/install/CMoid.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vedozorari;

namespace
{
// A host with a random vendor id per data folder and no MAC address.
class HostDevice : public IDevice
{
public:
    // Only the pointer is kept, so the text must outlive the device. The string constants used by
    // the tests do.
    explicit HostDevice(const char* vendorId) : vendorId(vendorId) {}
    const char* GetDeviceId() override { return vendorId; }
    const char* GetOSVersion() override { return "6.1"; }
    const char* GetManufacturer() override { return "Maker"; }
    const char* GetModel() override { return "Box"; }
    const char* GetInstallerPackageName() override { return ""; }
    bool GetMacAddress(unsigned char (&address)[6]) override
    {
        // The parameter is a reference to an array, so sizeof gives the full 6 bytes and not the
        // size of a pointer. The counter lets a test prove that the address was not asked for.
        std::memset(address, 0, sizeof(address));
        ++macReads;
        return false;
    }
    const char* GetAdvertisingIdentifier() override { return "AD-ID"; }
    bool IsAdvertisingTrackingEnabled() override { return true; }
    Math::CVector2i GetDpi() override { return Math::CVector2i(96, 96); }
    int GetCpuInfo() override { return 0; }

    const char* vendorId;
    int macReads = 0;
};

// These fixed answers turn up again in the expected report bodies: 22 and 77 in the start report,
// 1700000000 in the install report.
class InstallWorld : public ISignInSourceProvider, public ICoreUserIdProvider, public ITimeProvider
{
public:
    SignInSource GetSignInSource() override { return 22; }
    long long GetCoreUserId() override { return 77; }
    long long GetSecsSince1970() override { return 1700000000; }
};

// The two ids differ only in their last two digits, so different install ids for them show that
// the end of the vendor id counts too.
const char* const VENDOR_A = "0123ABCD-0000-4000-8000-0000000000AA";
const char* const VENDOR_B = "0123ABCD-0000-4000-8000-0000000000BB";

// The start reports need no backend: they go to the tracker; the attribution loads are kept
// unanswered.
struct Reports
{
    // The pointer leads to a member of this same object, so a copied Reports would still record
    // into the tracker of the one it was copied from.
    Reports() { api.tracker = &tracker; }
    RecordingTracker tracker;
    CapturingHttpSender loads;
    SApiInitData api;
    SRpcData rpcData;
};

// One start over a non-synced folder; the reports land in the stub backend's tracker.
struct StartUp
{
    // Members are built in the order of their declaration, not of this list: persistence comes
    // before the store that takes its address, and fixed before flavours that refers to it. The
    // manager is made last, once the device is filled in, and is destroyed first, while everything
    // it was given still exists.
    StartUp(Reports& stubs, const std::string& folder, const char* vendorId)
        : persistence(folder.c_str(), false), host(vendorId), api(stubs.api), store(&persistence), flavours(fixed, 26)
    {
        device.platform = PLATFORM_LINUX;
        device.device = &host;
        // The install report is expected to show this size as "1136x640", with the height first.
        device.screenWidth = 640;
        device.screenHeight = 1136;
        device.version.Set("1.0");
        manager =
            std::make_unique<CVornAppStartupManager>(device, api, stubs.rpcData, flavours, fixed, fixed, store, fixed,
                                                     persistence, stubs.loads, "http://127.0.0.1:8370/firststart");
    }

    CSDPersistenceManager persistence;
    HostDevice host;
    AppApi api;
    CInstallIdStore store;
    SVornAppDeviceData device;
    InstallWorld fixed;
    CClientFlavourProvider flavours;
    std::unique_ptr<CVornAppStartupManager> manager;
};

// Lists the method names in the order of the calls. A call whose body has no method is skipped, so
// positions here match those in tracker.calls only while each body names one.
std::vector<std::string> Methods(const RecordingTracker& tracker)
{
    std::vector<std::string> methods;
    for (const RecordingTracker::SCall& call : tracker.calls)
    {
        const size_t at = call.body.find("\"method\":\"");
        // The searched text is 10 characters long, so the name starts at at + 10 and ends before
        // the next quote. In {"method":"a.b"} at is 1, the name starts at 11, the closing quote is
        // at 14, and 14 - 1 - 10 gives the length 3.
        if (at != std::string::npos)
            methods.push_back(call.body.substr(at + 10, call.body.find('"', at + 10) - at - 10));
    }
    return methods;
}
} // namespace

TEST(Md5, GivesTheDigestsOfTheReferenceTexts)
{
    // The length is passed separately, so the terminating zero is no part of the digest, and an
    // empty text still has one.
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", CMd5::HexDigest("", 0));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", CMd5::HexDigest("abc", 3));
}

TEST(InstallIds, AVendorIdGivesASaltedDigestAndFaultyIdsAreKnown)
{
    CString id;
    CMoid::GenerateInstallId(VENDOR_A, "IDFV", id);
    // The given prefix stands in front of 32 hex digits. The same vendor id must give this same
    // text on each run, or installed apps would appear to change their id.
    EXPECT_STREQ("IDFVf40e7d8ee6ab6d290dfcad6dac9d7cb6", id.Get());
    EXPECT_TRUE(CMoid::IsFaultyIdfvInstallId(nullptr));
    EXPECT_TRUE(CMoid::IsFaultyIdfvInstallId(""));
    // The check works on the finished install id, not on the vendor id, so an all-zero vendor id
    // has to be recognised from the digest it leads to.
    CString zero;
    CMoid::GenerateInstallId("00000000-0000-0000-0000-000000000000", "IDFV", zero);
    EXPECT_TRUE(CMoid::IsFaultyIdfvInstallId(zero.Get()));
    EXPECT_FALSE(CMoid::IsFaultyIdfvInstallId(id.Get()));
}

TEST(StartUp, EachDataFolderHasItsOwnIdAndKeepsIt)
{
    Reports stubs;
    TempFolder first;
    TempFolder second;
    std::string firstId;
    {
        StartUp start(stubs, first.Path(), VENDOR_A);
        firstId = start.manager->GetInstallId();
        // With a usable vendor id the manager has no need of the MAC address.
        EXPECT_EQ(0, start.host.macReads);
        EXPECT_TRUE(start.manager->IsFirstStart());
        auto file = ReadStateFile(start.persistence, "vornapp_startup.dat");
        ASSERT_NE(nullptr, file->GetRoot());
        // The file is read while the run is still alive, so the id is already saved by then. It
        // goes under "installId3", and a fresh folder gets no "installId" entry.
        EXPECT_STREQ(firstId.c_str(), file->GetRoot()->GetObjectValue("installId3")->GetString());
        EXPECT_EQ(nullptr, file->GetRoot()->GetObjectValue("installId"));
    }
    // 36 is the 4 characters of the prefix plus the 32 digits of the digest.
    EXPECT_EQ(36u, firstId.size());
    EXPECT_EQ(0u, firstId.find("IDFV"));
    EXPECT_EQ(std::string::npos, firstId.find("LINUX"));
    StartUp other(stubs, second.Path(), VENDOR_B);
    EXPECT_NE(firstId, other.manager->GetInstallId());
    StartUp again(stubs, first.Path(), VENDOR_A);
    EXPECT_EQ(firstId, again.manager->GetInstallId());
    EXPECT_FALSE(again.manager->IsFirstStart());
    // The store, which was given to the manager and shares its persistence, hands out the same id.
    EXPECT_STREQ(firstId.c_str(), again.store.GetInstallId());
}

TEST(StartUp, TheNewInstallReportGoesOutOnTheFirstStartOnly)
{
    Reports stubs;
    TempFolder folder;
    {
        StartUp start(stubs, folder.Path(), VENDOR_A);
        // The first call sends three reports, the new install among them. The second call in the
        // same run and the call of the next run send two each, which makes the seven expected
        // below.
        start.manager->OnAppStart(nullptr);
        start.manager->OnAppStart(nullptr);
    }
    StartUp again(stubs, folder.Path(), VENDOR_A);
    again.manager->OnAppStart(nullptr);
    EXPECT_EQ((std::vector<std::string>{"AppApi.newAppInstall2", "AppApi.trackAppStart6", "AppApi.trackAppDeviceInfo",
                                        "AppApi.trackAppStart6", "AppApi.trackAppDeviceInfo", "AppApi.trackAppStart6",
                                        "AppApi.trackAppDeviceInfo"}),
              Methods(stubs.tracker));
    const std::string& install = stubs.tracker.calls[0].body;
    EXPECT_NE(std::string::npos, install.find("1700000000,\"\",\"Maker\",\"Box\",\"6.1\",\"1136x640\"")) << install;
    const std::string& start6 = stubs.tracker.calls[1].body;
    // Sign-in source and user id come right before the install id, so a swap of the two numbers
    // would be noticed.
    EXPECT_NE(std::string::npos, start6.find("22,77,\"" + std::string(again.manager->GetInstallId()) + "\",\"\",\""))
        << start6;
    // Every start loads the attribution address too while no load has succeeded.
    ASSERT_EQ(3u, stubs.loads.sent.size());
    // The flavour id equals source 22 times 10000 plus the 26 given to flavours. Index 2 is the
    // load of the third start, made by the second run.
    EXPECT_EQ("firststart?installId=" + std::string(again.manager->GetInstallId()) +
                  "&clientFlavourId=220026&idfa=AD-ID&idfa_limited=true",
              stubs.loads.sent[2].request->GetHeader().GetPath());
}

TEST(StartUp, AChangedIdIsReportedAtThatStartAndEveryLaterOne)
{
    Reports stubs;
    TempFolder folder;
    CSDPersistenceManager persistence(folder.Path().c_str(), false);
    // The folder starts with an id under the older key alone, so the manager finds a saved id that
    // differs from the one the vendor id gives.
    const char* old = "{\"installId\":\"MOID00112233445566778899aabbccddeeff\"}";
    ASSERT_TRUE(persistence.SaveText("vornapp_startup.dat", old, 0, 0));
    // Each pass builds and destroys a whole run, so the second pass can learn of the old id only
    // from the folder.
    for (int run = 0; run < 2; ++run)
    {
        StartUp start(stubs, folder.Path(), VENDOR_A);
        start.manager->OnAppStart(nullptr);
    }
    const std::vector<std::string> methods = Methods(stubs.tracker);
    // Each run sends three reports, so index 3 is the first report of the second run. No new
    // install is reported, as an id was already there.
    ASSERT_EQ(6u, methods.size());
    EXPECT_EQ("AppApi.trackAppChangedInstallId", methods[0]);
    EXPECT_EQ("AppApi.trackAppChangedInstallId", methods[3]);
    // The new id comes first and the replaced one second.
    EXPECT_NE(std::string::npos, stubs.tracker.calls[3].body.find("\"IDFVf40e7d8ee6ab6d290dfcad6dac9d7cb6\","
                                                                  "\"MOID00112233445566778899aabbccddeeff\""))
        << stubs.tracker.calls[3].body;
}

namespace
{
class VersionHeard : public IClientVersionCheckerListener
{
public:
    void OnCheckClientVersionStarted() override { ++started; }
    // The response is copied into the list, so the test can read it after the callback has
    // returned.
    void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) override { responses.push_back(response); }

    int started = 0;
    std::vector<SCheckClientVersionResponse> responses;
};
} // namespace

TEST(VersionCheck, ReportsTheBackendsFlagsOrAFailure)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    InstallWorld fixed;
    HostDevice host(VENDOR_A);
    SVornAppDeviceData device;
    device.device = &host;
    device.locale.Set("de_AT");
    CInstallIdStore store(nullptr);
    VersionHeard heard;
    // The version is set on the device after this, row by row, so the checker has to read the
    // device at each check.
    CClientVersionChecker checker(store, device, stubs.api, stubs.rpcData, &heard);
    // The rows cover a version that must be updated, one that may be, one that is current, and a
    // failed call, which leaves both flags false.
    const struct
    {
        const char* version;
        bool fault;
        int failed;
        bool newVersion;
        bool required;
    } rows[] = {{"0.9", false, 0, true, true},
                {"1.5", false, 0, true, false},
                {"2.0", false, 0, false, false},
                {"0.9", true, 1, false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.version);
        device.version.Set(row.version);
        if (row.fault)
        {
            ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"error\"}"));
        }
        // Responses pile up over the rows, so the wait is for one more than before. Otherwise the
        // answer of an earlier row would end it at once.
        const size_t before = heard.responses.size();
        checker.CheckClientVersion();
        stubs.sender.SendAll(true);
        ASSERT_TRUE(PollUntil(stubs.http, [&] { return heard.responses.size() > before; }));
        EXPECT_EQ(row.failed, heard.responses.back().failed);
        EXPECT_EQ(row.newVersion, heard.responses.back().newVersionAvailable);
        EXPECT_EQ(row.required, heard.responses.back().updateRequired);
    }
    // The start is announced for the failing check as well, hence one for each of the four rows.
    EXPECT_EQ(4, heard.started);
    const std::string calls = stubs.backend.Calls("ClientVersionCheck.checkVersion");
    EXPECT_NE(std::string::npos, calls.find("\"0.9\",\"de_AT\"")) << calls;
}
