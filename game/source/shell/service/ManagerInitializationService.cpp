/*
 * Builds the game's managers from the parts the backend owns and hands them to one facade object.
 * All the work is in the constructor: it borrows the backend's references, fills the providers
 * from a single omniverse text, builds the managers on top of them, and lists them for the facade.
 * The facade is then connected, if the network allows, and initialized. Later objects hold on to
 * earlier ones, so both the order of construction and the reverse order of destruction matter.
 */
#include "shell/service/ManagerInitializationService.h"

#include "appointment/AppointmentManager.h"
#include "appointment/AppointmentProvider.h"
#include "collection/CollectionManager.h"
#include "core/platform/CReachability.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/booster/CBoosterProvider.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derar/collaboration/CCollaborationProvider.h"
#include "derar/core/CDerar.h"
#include "derar/gameround/CStarLevelGameRoundManager.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "derar/life/CLifeManager.h"
#include "derar/lock/CLockManager.h"
#include "derar/lock/CLockProvider.h"
#include "derar/manager/CDerarManager.h"
#include "derar/progression/CStarLevelUserProgressionManager.h"
#include "derar/starlevel/CStarLevelManager.h"
#include "episodeManager/EpisodeManager.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "localomniverse/LocalOmniverseManager.h"
#include "localstorage/LocalStorageManager.h"
#include "opengraph/OpenGraphManager.h"
#include "shell/model/level/LevelFileRules.h"
#include "shell/service/IGrellVedozorariListener.h"
#include "store/OfflineProductProvider.h"
#include "store/StoreManager.h"
#include "switcher/host/LevelStartCheck.h"
#include "tutorial/TutorialProgressionManager.h"
#include "vedozorari-clientapi/product/AppProductApi.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/install/CTimeProvider.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"
#include "vedozorari/product/CProductManager.h"
#include "vedozorari/socialuser/CAppSocialUserManager.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <cstring>
#include <memory>

namespace
{
// The bundle's level file: what a level reads while no download is kept, and what a download's
// levels are trusted as when they describe a level exactly as it does.
const char LEVELS_RESOURCE[] = "res/derar_init_data/levels.json";

// Null for an empty setting: the managers then take their built-in value.
const char* Setting(const CString& value)
{
    // The pointer is tested before its first character is read. The result points into the given
    // string, so it is usable only while that string lives unchanged.
    return value.Get() != nullptr && value.Get()[0] != '\0' ? value.Get() : nullptr;
}
} // namespace

// The order matters where one object is built from another: the helper factory needs the
// social users; the products need the catalogue copy, the product API and the currency; the
// lock provider needs the star levels and the collaboration; the level data needs the static
// resources; lives and collaboration need the helper factory; every provider reads the
// omniverse text before its manager is built.
ManagerInitializationService::ManagerInitializationService(IGrellVedozorariListener& listener, CDerarManager& backend,
                                                           Flash::IEventDispatcher& dispatcher)
{
    // These references are borrowed: the backend must outlive this service. Those taken through a
    // star also require the backend to return a non-null pointer.
    Vedozorari::SRpcData& rpcData = backend.GetRpcData();
    Vedozorari::SApiInitData& api = *backend.GetApiInitData();
    Vedozorari::CSDPersistenceManager& persistence = *backend.GetPersistenceManager();
    Vedozorari::CTimeProvider& time = *backend.GetTimeProvider();
    Vedozorari::CVornAppStartupManager& startup = *backend.GetAppStartupManager();
    Vedozorari::CClientFlavourProvider& flavour = *backend.GetClientFlavourProvider();
    const DerarConfig& config = backend.GetConfig();
    // The configuration says live and the managers ask for test, so the flag is turned round once
    // here: live true gives test false, for products and store alike.
    const bool test = !config.live;

    connection = backend.GetConnectionManager();
    // The pointer is kept because the destructor has to remove the same listener that is
    // registered here.
    this->listener = &listener;
    connection->AddConnectionListener(&listener);

    // All four fields must be set before the facade is built from initData at the end; the HTTP
    // sender is also read from it earlier, for the static resources.
    initData.listener = &listener;
    initData.apiInitData = &api;
    initData.rpcData = &rpcData;
    initData.httpSender = backend.GetHttpSender();

    socialUsers = new Vedozorari::CAppSocialUserManager(rpcData, api, persistence, *connection, listener);
    messageHelpers = new Vedozorari::CSocialMessageHelperFactory(api, rpcData, *socialUsers, time, *connection);
    messages = new Vedozorari::CAppMessageManager(rpcData, api, listener, &persistence);
    productApi = new Vedozorari::AppProductApi(api);
    offlineProducts = new OfflineProductProvider();
    // The catalogue is a local list that ends with the constructor; it is fetched first because
    // the product manager takes it as a constructor argument.
    const CVector<Vedozorari::CProductPackage> catalogue = offlineProducts->GetProductPackages();
    currency = new Vedozorari::CVirtualCurrencyManager(listener, *connection, *connection, rpcData, api, persistence,
                                                       time, Setting(config.currencySecret));
    products = new Vedozorari::CProductManager(listener, listener, *currency, catalogue, *productApi, rpcData,
                                               persistence, startup, *connection, *connection, time, test);
    // The ledger is a plain pointer to the currency manager, which stays owned by its own member
    // and must remain alive while the products use it.
    products->SetPurchaseLedger(currency.Get());
    staticResources =
        new Vedozorari::CStaticResourceProvider(persistence, rpcData, initData.httpSender, api, config.https);
    // The update comes before the level data manager is built on the same static resources.
    staticResources->Update();

    omniverse = new LocalOmniverseManager(persistence, LocalOmniverseManager::mDefaultPath);
    // The text is borrowed from the omniverse manager and read by each InitFromJson below and by
    // the episode provider near the end, so that manager must keep it unchanged until then.
    const char* omniverseText = omniverse->GetOmniverse();
    starLevelProvider = new Derar::CStarLevelProvider();
    // This provider wants an explicit length, which strlen supplies; the text must therefore be
    // non-null and end with a zero character.
    starLevelProvider->InitFromJson(omniverseText, static_cast<int>(std::strlen(omniverseText)));
    collaborationProvider = new Derar::CCollaborationProvider();
    collaborationProvider->InitFromJson(omniverseText);
    boosterProvider = new Derar::CBoosterProvider();
    boosterProvider->InitFromJson(omniverseText);

    starLevels = new Derar::CStarLevelManager(rpcData, api, *starLevelProvider, persistence, startup, *connection,
                                              *connection, flavour, time, listener);
    // Asked only while a user's levels are read, never while the managers go.
    Vedozorari::CVirtualCurrencyManager* ledger = currency.Get();
    // The lambda fetches the ledger when it is called, not now, so it sees results entered after
    // this point. It holds a plain pointer and does not keep the currency manager alive.
    starLevels->SetKeptResults([ledger](long long user) { return ledger->GetLedger().LevelResults(user); });
    collaboration = new Derar::CCollaborationManager(rpcData, api, *collaborationProvider, persistence, *connection,
                                                     *messageHelpers, listener);
    lockProvider = new Derar::CLockProvider(*starLevels, *collaboration);
    lockProvider->InitFromJson(omniverseText);
    // Every level of the map must stay playable, whatever a download holds.
    CVector<int> mapLevelIds;
    // The ids can be collected only after InitFromJson has filled the provider. Definitions with
    // ids 1, 2 and 3 give the list 1, 2, 3, which the level data manager receives as the levels it
    // must cover.
    for (const Derar::CStarLevelDefinition& definition : starLevelProvider->GetLevelDefinitions())
        mapLevelIds.PushBack(definition.id);
    // Shared with the downloads the provider judges later; the board module it builds is kept.
    const std::shared_ptr<LevelStartCheck> startCheck = std::make_shared<LevelStartCheck>();
    // The bundle's file is registered before the check is handed over, so the first level judged
    // can already be compared with it.
    startCheck->TrustFile(LEVELS_RESOURCE);
    // The lambda holds its own share of the check, which therefore lives on after this
    // constructor's local pointer is gone.
    levelData = new Derar::CLevelDataManager(
        "/game/mobile/levels.json", LEVELS_RESOURCE, *staticResources, mapLevelIds,
        [startCheck](const Json::CJsonNode& level, std::string& why) { return startCheck->Check(level, why); },
        &LevelFileRules::Get());
    lives = new Derar::CLifeManager(config.maxLives, config.regenerationInterval, persistence, *connection, time,
                                    *messageHelpers, listener);
    gameRounds = new Derar::CStarLevelGameRoundManager(rpcData, api, connection, connection, &startup, &flavour, time);
    userProgression =
        new Derar::CStarLevelUserProgressionManager(rpcData, api, persistence, *connection, time, listener);
    // The lock manager sees star levels and collaboration only through the lock provider, which
    // must be filled from the omniverse text by now.
    locks = new Derar::CLockManager(*lockProvider);
    boosters = new Derar::CBoosterManager(*boosterProvider, persistence, rpcData, api, startup, *connection,
                                          *connection, time, listener);
    collections = new CollectionManager(persistence, *connection, rpcData, api, dispatcher);
    appointmentProvider = new AppointmentProvider();
    appointments = new AppointmentManager(*appointmentProvider, listener, persistence, rpcData, api, startup,
                                          *connection, *connection);
    openGraph = new OpenGraphManager(rpcData, api);
    // Setting serves here just as a test for emptiness. Unlike the currency secret, which is
    // passed on as null when empty, the store key gets its fallback on the spot: an empty setting
    // selects the constant from GrellStoreConstants.
    store =
        new StoreManager(startup, *connection, *connection, time, *productApi, rpcData, *backend.GetFileSystem(),
                         backend.GetPlatform(), listener, nullptr, persistence, test,
                         Setting(config.storePublicKey) != nullptr ? config.storePublicKey.Get()
                                                                   : GrellStoreConstants::GooglePlayBase64PublicKey);
    localStorage = new LocalStorageManager(*connection, persistence);
    tutorials = new TutorialProgressionManager(persistence, *connection);
    {
        // The provider exists only inside this block, so the episode manager has to take what it
        // needs from it during construction.
        EpisodeProvider provider(omniverseText);
        episodes = new EpisodeManager(provider);
    }

    // The list carries plain pointers, and ownership stays with the members. Its order is not the
    // build order: the episodes are built last but stand before the collections. Currency,
    // products, messages and local storage are not in it, so a new manager reaches the facade only
    // if it is added here.
    managers.PushBack(omniverse.Get());
    managers.PushBack(starLevels.Get());
    managers.PushBack(collaboration.Get());
    managers.PushBack(levelData.Get());
    managers.PushBack(lives.Get());
    managers.PushBack(gameRounds.Get());
    managers.PushBack(userProgression.Get());
    managers.PushBack(locks.Get());
    managers.PushBack(boosters.Get());
    managers.PushBack(episodes.Get());
    managers.PushBack(collections.Get());
    managers.PushBack(appointments.Get());
    managers.PushBack(openGraph.Get());
    managers.PushBack(store.Get());
    managers.PushBack(tutorials.Get());

    // Built after the list is complete, because the facade receives the managers through its
    // constructor.
    derar = new Derar::CDerar(initData, *backend.GetDeviceData(), &startup, socialUsers.Get(), connection,
                              backend.GetAccountManager(), managers);
    // Offline, the connection attempt is skipped and connectedAtStart is not set here, but
    // Initialize still runs. When there is a network, Connect comes before Initialize.
    if (Network::CReachability::IsInternetReachable())
    {
        connectedAtStart = true;
        derar->Connect(true);
    }
    derar->Initialize();
}

// The facade stops hearing the connection first; the members then go in reverse order.
ManagerInitializationService::~ManagerInitializationService() { connection->RemoveConnectionListener(listener); }
