/*
 * Runs a DerarService against a loopback backend and turns what it dispatches into text a test can
 * compare. The constructor builds from the bottom up: backend, files and config, manager, core
 * systems, locator entries, listeners and finally the service. Each step uses what the earlier
 * ones made, and the destructor takes the service, the locator and the manager down in the reverse
 * order. After that a test calls the service, drives time with Frame or FramesUntil, and reads the
 * result from the shared list of lines, directly or through Heard. Nothing advances between those
 * calls, so an answer from the backend is taken in only while frames are run.
 */
#pragma once
// The service facade on a real backend manager and the loopback backend, without a window: a
// temporary folder is home and bundle (with copies of the game data the managers read), and
// frames are driven by hand. Every service event is kept as a line, in order.

#include "app/CoreSystems.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/platform/CTimer.h"
#include "derar/manager/CDerarManager.h"
#include "derartest/BackendTestSystem.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/TestBackend.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LoadBoosterDescriptionsCommand.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/DerarService.h"
#include "shell/service/DerarServiceBoosterUnlockedEvent.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/service/DerarServiceCoreUserIdRefreshEvent.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/DerarServiceMessageEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class ServiceRig
{
public:
    // Pairs the id that a listener is registered for with the text that opens its line in the log.
    struct SEventName
    {
        CStringId type;
        const char* name;
    };

    // resDir: the bundle whose game data is copied. The backend is started unless port is given.
    explicit ServiceRig(const std::string& resDir, int port = 0) : localization(64)
    {
        // With a port given, backend stays null and the caller's own server must outlive this rig.
        // That lets a test share one server between rigs or keep its state from one rig to the
        // next.
        if (port == 0)
        {
            backend = std::make_unique<TestBackend>();
            port = backend->Port();
        }
        // The copies keep their relative paths, so the subfolder derar_init_data is found under
        // the temporary folder just as in the bundle. A source that cannot be read is written as
        // an empty file, because ReadFile reports no error.
        for (const char* name : {"derar_init_data/omniverse.json", "derar_init_data/levels.json", "appointments.json",
                                 "store_catalogue.json"})
            system.Folder().Write(name, ReadFile(resDir + "/" + name));
        // Written before the manager is made, since the manager is handed this system and the port
        // has to be in the config by then.
        system.WriteConfig(BackendTestSystem::Config(std::to_string(port)));
        manager = std::make_unique<CDerarManager>(&system, Math::CVector2i(320, 480), PLATFORM_LINUX, 26, nullptr);
        // No language table is loaded here, so the texts for giving and requesting a life are put
        // in by hand.
        localization.AddString(CStringId("socialrequest.giveLife.title"), "A life for you");
        localization.AddString(CStringId("socialrequest.giveLife.message"), "Here is a life");
        localization.AddString(CStringId("socialrequest.requestLife.title"), "Lives, please");
        localization.AddString(CStringId("socialrequest.requestLife.message"), "Send me a life");
        // Only these two systems are filled in; the others keep the defaults of SSystems, as there
        // is no window to draw in.
        CoreSystems::SSystems systems;
        systems.derarManager = manager.get();
        systems.localizationSystem = &localization;
        core = std::make_unique<CoreSystems>(systems);
        // The dispatcher and the core systems are registered by address and stay members of the
        // rig, so they have to outlive their use through the locator.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, ICoreSystems>(core.get());
        locator.RegisterSingleton<ProfileSettingsModel, ProfileSettingsModel>();
        // The boosters the bundle sells, which the facade credits as boosters.
        locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
        const std::string boosters = ReadFile(resDir + "/boosters.json");
        Json::CJsonParser parser;
        // If the text does not parse or has no root, the command is skipped without an error and
        // the registered model gets no descriptions from the bundle.
        if (Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(boosters.data()),
                                    static_cast<int>(boosters.size())) &&
            parser.GetRoot() != nullptr)
            LoadBoosterDescriptionsCommand(locator, *parser.GetRoot()).Execute();
        // The listeners are in place before the service exists, so an event sent while it is being
        // constructed would be logged too.
        for (const SEventName& event : EventNames())
        {
            // The lambda keeps its own copy of the name, as it runs long after this loop has
            // ended.
            const std::string name = event.name;
            dispatcher.AddEventListener(event.type, [this, name](const Flash::Event& heard)
                                        { lines.push_back(name + Payload(heard)); });
        }
        service = std::make_unique<DerarService>(locator);
    }
    ~ServiceRig()
    {
        // The service goes first because it was built on the locator, and the manager last because
        // the core systems behind the locator hold a plain pointer to it.
        service.reset();
        locator.Reset();
        manager.reset();
    }
    // The listeners capture this and the locator holds addresses of members, so a copy would leave
    // them pointing at the first rig. Deleting the copies also rules out moves.
    ServiceRig(const ServiceRig&) = delete;
    ServiceRig& operator=(const ServiceRig&) = delete;

    // The whole file, byte for byte. A file that cannot be opened gives an empty string, the same
    // as an empty file.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every event the facade dispatches, by its name.
    static const std::vector<SEventName>& EventNames()
    {
        // Built once, on the first call, and shared by all rigs. An event missing from this list
        // gets no listener and so never appears in the log.
        static const std::vector<SEventName> names = {
            {DerarServiceEvent::INITIALISATION_COMPLETE, "INITIALISATION_COMPLETE"},
            {DerarServiceEvent::TOPLISTS_UPDATED, "TOPLISTS_UPDATED"},
            {DerarServiceEvent::FRIEND_PROGRESSION_UPDATED, "FRIEND_PROGRESSION_UPDATED"},
            {DerarServiceEvent::BOOSTERS_UPDATED, "BOOSTERS_UPDATED"},
            {DerarServiceEvent::CURRENCIES_UPDATED, "CURRENCIES_UPDATED"},
            {DerarServiceEvent::STATE_OUT_OF_SYNC, "STATE_OUT_OF_SYNC"},
            {DerarServiceEvent::LIVES_UPDATED, "LIVES_UPDATED"},
            {DerarServiceEvent::LEVELS_UPDATED, "LEVELS_UPDATED"},
            {DerarServiceEvent::COLLECTION_STATUS_CHANGED, "COLLECTION_STATUS_CHANGED"},
            {DerarServiceEvent::COLLECTIBLES_UPDATED, "COLLECTIBLES_UPDATED"},
            {DerarServiceEvent::COLLABORATION_PURCHASED, "COLLABORATION_PURCHASED"},
            {DerarServiceEvent::LIFE_SENT, "LIFE_SENT"},
            {DerarServiceEvent::LIFE_FLOW_STARTED, "LIFE_FLOW_STARTED"},
            {DerarServiceEvent::COLLABORATION_FLOW_STARTED, "COLLABORATION_FLOW_STARTED"},
            {DerarServiceEvent::COLLABORATION_FLOW_FINISHED, "COLLABORATION_FLOW_FINISHED"},
            {DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED, "LEVEL_SYNCHRONISATION_STARTED"},
            {DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_COMPLETE, "LEVEL_SYNCHRONISATION_COMPLETE"},
            {DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_FAILED, "LEVEL_SYNCHRONISATION_FAILED"},
            {DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_STARTED,
             "COLLABORATION_SYNCHRONISATION_STARTED"},
            {DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_COMPLETE,
             "COLLABORATION_SYNCHRONISATION_COMPLETE"},
            {DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_FAILED,
             "COLLABORATION_SYNCHRONISATION_FAILED"},
            {DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_STARTED, "MESSAGES_SYNCHRONISATION_STARTED"},
            {DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_COMPLETE, "MESSAGES_SYNCHRONISATION_COMPLETE"},
            {DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_FAILED, "MESSAGES_SYNCHRONISATION_FAILED"},
            {DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_STARTED, "BALANCE_SYNCHRONISATION_STARTED"},
            {DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_COMPLETE, "BALANCE_SYNCHRONISATION_COMPLETE"},
            {DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_FAILED, "BALANCE_SYNCHRONISATION_FAILED"},
            {DerarServiceLevelUpdatedEvent::LEVEL_UPDATED, "LEVEL_UPDATED"},
            {DerarServiceCoreUserIdRefreshEvent::CORE_USER_ID_REFRESH, "CORE_USER_ID_REFRESH"},
            {DerarServiceMessageEvent::MESSAGES_UPDATED, "MESSAGES_UPDATED"},
            {DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED, "PRODUCT_PACKAGE_BUY_STARTED"},
            {DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, "PRODUCT_PACKAGE_BUY_COMPLETE"},
            {DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, "PRODUCT_PACKAGE_BUY_FAILED"},
            {DerarServiceCollaborationEvent::COLLABORATION_UPDATED, "COLLABORATION_UPDATED"},
            {DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED, "BOOSTER_UNLOCKED"},
            {ConnectionStateChangedEvent::CHANGED, "CONNECTION_STATE_CHANGED"},
        };
        return names;
    }

    // The payload of the events that carry one, as " value"; a purchase that delivered nothing
    // ends in " undelivered", one still being checked in " checking".
    static std::string Payload(const Flash::Event& event)
    {
        // The casts below are chosen by the event's type id alone, so an event with one of these
        // ids must be of the matching class.
        const CStringId type = event.GetType();
        if (type == DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED ||
            type == DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE ||
            type == DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED)
        {
            // Both endings can appear together: package type 3, neither delivered nor finished
            // checking, gives " 3 undelivered checking".
            const auto& package = static_cast<const DerarServiceProductPackageEvent&>(event);
            return " " + std::to_string(package.GetProductPackageType()) +
                   (package.IsDelivered() ? "" : " undelivered") + (package.IsChecking() ? " checking" : "");
        }
        if (type == DerarServiceCollaborationEvent::COLLABORATION_UPDATED)
            return " " + std::to_string(static_cast<const DerarServiceCollaborationEvent&>(event).GetCollaborationId());
        if (type == DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED)
            return " " + std::to_string(static_cast<const DerarServiceBoosterUnlockedEvent&>(event).GetBoosterTypeId());
        if (type == DerarServiceLevelUpdatedEvent::LEVEL_UPDATED)
            return " " + std::to_string(static_cast<const DerarServiceLevelUpdatedEvent&>(event).GetLevelId());
        return std::string();
    }

    // One step of game time. The manager is updated before the service with the same timer, so the
    // service works on what the manager has taken in during this frame.
    void Frame(float seconds = 0.1f)
    {
        timer.Advance(seconds);
        manager->Update(timer);
        service->Update(timer);
    }

    // Frames of 0.1 s until done, for at most the wall-clock time given: the backend's answers
    // take real time, seconds on a busy machine; only a wait that would never end reaches the
    // bound.
    bool FramesUntil(const std::function<bool()>& done, int wallMs = 60000)
    {
        // The bound is in real time, while the frames count game time. With at least 2 ms of sleep
        // per 0.1 s frame, the default 60000 ms allows at most 30000 frames, or 3000 s of game
        // time, so game timers can run out during a long wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        // The condition is tested before the deadline: one that already holds returns true without
        // a frame, and one met by the last frame still counts.
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Compares whole lines, payload included: "LEVEL_UPDATED" does not match "LEVEL_UPDATED 7".
    // Lines stay in the log, so an event from an earlier step also matches unless the test clears
    // lines first.
    bool Heard(const std::string& line) const
    {
        for (const std::string& heard : lines)
        {
            if (heard == line)
                return true;
        }
        return false;
    }

    // Members are destroyed from the last to the first, so the backend and the temporary folder
    // outlast everything that uses them. Null when the constructor was given a port.
    std::unique_ptr<TestBackend> backend;
    BackendTestSystem system;
    CLocalizationSystem localization;
    std::unique_ptr<CDerarManager> manager;
    std::unique_ptr<CoreSystems> core;
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    // Moved only by Frame, so game time stands still between frames.
    CTimer timer;
    std::unique_ptr<DerarService> service;
    // Each line is an event name followed directly by its payload, in the order of dispatch.
    std::vector<std::string> lines;
};
