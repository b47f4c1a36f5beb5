/*
 * Holds a fixed object graph for the game services: the constructor takes the listener, the
 * backend manager and the dispatcher, and from then on the class offers only getters, with no way
 * to swap or rebuild a part. Callers receive references to the same long-lived objects, so these
 * must not be kept beyond the life of this object. Ownership lies in the auto pointers, while the
 * connection, the listener and the manager list are raw pointers. The order of the fields matters,
 * because it fixes the order of teardown.
 */
#pragma once
// Creates, wires and owns every game-service manager the shell uses, from the shared backend
// objects of the backend manager: the platform managers, the game-service managers, the
// game's own managers and the core that initialises and updates them. A connect is started
// only when the network is reachable. Destroyed in the reverse of the build order.

#include "core/base/CAutoPointer.h"
#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"

// Forward declarations suffice because these types appear here only as pointers, references or
// template arguments; code that calls into a manager must include that manager's own header. The
// init data is absent from the list because it is held by value and needs its full definition.
class CDerarManager;
class CollectionManager;
class EpisodeManager;
class IGrellVedozorariListener;
class LocalOmniverseManager;
class LocalStorageManager;
class OfflineProductProvider;
class OpenGraphManager;
class StoreManager;
class TutorialProgressionManager;
class AppointmentManager;
class AppointmentProvider;

namespace Flash
{
class IEventDispatcher;
}
namespace Derar
{
class CBoosterManager;
class CBoosterProvider;
class CCollaborationManager;
class CCollaborationProvider;
class CDerar;
class CLevelDataManager;
class CLifeManager;
class CLockManager;
class CLockProvider;
class CStarLevelGameRoundManager;
class CStarLevelManager;
class CStarLevelProvider;
class CStarLevelUserProgressionManager;
} // namespace Derar
namespace Vedozorari
{
class AppProductApi;
class CAppMessageManager;
class CAppSocialUserManager;
class CProductManager;
class CSocialMessageHelperFactory;
class CStaticResourceProvider;
class CVirtualCurrencyManager;
class CVornConnectionManager;
class IVornConnectionListener;
} // namespace Vedozorari

class ManagerInitializationService
{
public:
    static constexpr int MANAGER_COUNT = 15;

    // The backend manager must exist; the listener hears every manager.
    ManagerInitializationService(IGrellVedozorariListener& listener, CDerarManager& backend,
                                 Flash::IEventDispatcher& dispatcher);
    // Declared here and defined elsewhere, so that the auto pointers are destroyed where the
    // forward-declared types can be complete. A destructor generated in this header would have to
    // delete incomplete types.
    ~ManagerInitializationService();
    // A copy would hold the same raw connection, listener and manager pointers as the first
    // object, with two teardowns over one set of managers.
    ManagerInitializationService(const ManagerInitializationService&) = delete;
    ManagerInitializationService& operator=(const ManagerInitializationService&) = delete;

    // Like the getters below, this dereferences its pointer without a null check and hands out a
    // mutable reference even from a const service.
    Derar::CDerar& GetDerar() const { return *derar; }
    Vedozorari::CStaticResourceProvider& GetStaticResourceProvider() const { return *staticResources; }
    OfflineProductProvider& GetOfflineProductProvider() const { return *offlineProducts; }
    Derar::CStarLevelManager& GetStarLevelManager() const { return *starLevels; }
    Derar::CStarLevelUserProgressionManager& GetUserProgressionManager() const { return *userProgression; }
    Derar::CLevelDataManager& GetLevelDataManager() const { return *levelData; }
    Derar::CStarLevelGameRoundManager& GetGameRoundManager() const { return *gameRounds; }
    Derar::CLockManager& GetLockManager() const { return *locks; }
    Derar::CBoosterManager& GetBoosterManager() const { return *boosters; }
    Derar::CLifeManager& GetLifeManager() const { return *lives; }
    Derar::CCollaborationManager& GetCollaborationManager() const { return *collaboration; }
    CollectionManager& GetCollectionManager() const { return *collections; }
    AppointmentManager& GetAppointmentManager() const { return *appointments; }
    OpenGraphManager& GetOpenGraphManager() const { return *openGraph; }
    StoreManager& GetStoreManager() const { return *store; }
    LocalStorageManager& GetLocalStorageManager() const { return *localStorage; }
    TutorialProgressionManager& GetTutorialProgressionManager() const { return *tutorials; }
    EpisodeManager& GetEpisodeManager() const { return *episodes; }
    // The lifetime of this reference is that of the backend manager's object, not of this service.
    Vedozorari::CVornConnectionManager& GetConnectionManager() const { return *connection; }
    Vedozorari::CAppMessageManager& GetMessageManager() const { return *messages; }
    Vedozorari::CAppSocialUserManager& GetSocialUserManager() const { return *socialUsers; }
    Vedozorari::CProductManager& GetProductManager() const { return *products; }
    Vedozorari::CVirtualCurrencyManager& GetVirtualCurrencyManager() const { return *currency; }
    // Returns the list itself, not a copy. Its entries are borrowed pointers that callers must not
    // delete.
    const CVector<Derar::IBaseManager*>& GetManagers() const { return managers; }
    // Whether construction started a connect (the network was reachable).
    bool HasConnectedAtStart() const { return connectedAtStart; }

private:
    // C++ destroys members from last to first, so this first field outlives all those below it,
    // unless the destructor body releases it earlier. Moving a field changes the teardown order.
    CAutoPointer<Derar::CDerar> derar;
    Derar::SDerarInitData initData;
    CAutoPointer<Vedozorari::AppProductApi> productApi;
    CAutoPointer<Vedozorari::CStaticResourceProvider> staticResources;
    // The providers stand above the managers, so member destruction takes the managers away first.
    CAutoPointer<Derar::CStarLevelProvider> starLevelProvider;
    CAutoPointer<Derar::CCollaborationProvider> collaborationProvider;
    CAutoPointer<Derar::CBoosterProvider> boosterProvider;
    CAutoPointer<Derar::CLockProvider> lockProvider;
    CAutoPointer<AppointmentProvider> appointmentProvider;
    CAutoPointer<OfflineProductProvider> offlineProducts;
    CAutoPointer<Derar::CStarLevelManager> starLevels;
    CAutoPointer<Derar::CStarLevelUserProgressionManager> userProgression;
    CAutoPointer<Derar::CLevelDataManager> levelData;
    CAutoPointer<Derar::CStarLevelGameRoundManager> gameRounds;
    CAutoPointer<Derar::CLockManager> locks;
    CAutoPointer<Derar::CBoosterManager> boosters;
    CAutoPointer<Derar::CLifeManager> lives;
    CAutoPointer<Derar::CCollaborationManager> collaboration;
    CAutoPointer<CollectionManager> collections;
    CAutoPointer<AppointmentManager> appointments;
    CAutoPointer<OpenGraphManager> openGraph;
    // Owned here but without a getter, as are the product API, the providers above the offline one
    // and the message helpers.
    CAutoPointer<LocalOmniverseManager> omniverse;
    CAutoPointer<StoreManager> store;
    CAutoPointer<LocalStorageManager> localStorage;
    CAutoPointer<TutorialProgressionManager> tutorials;
    CAutoPointer<EpisodeManager> episodes;
    // Belongs to the backend manager.
    Vedozorari::CVornConnectionManager* connection;
    CAutoPointer<Vedozorari::CAppMessageManager> messages;
    CAutoPointer<Vedozorari::CAppSocialUserManager> socialUsers;
    CAutoPointer<Vedozorari::CProductManager> products;
    CAutoPointer<Vedozorari::CVirtualCurrencyManager> currency;
    CAutoPointer<Vedozorari::CSocialMessageHelperFactory> messageHelpers;
    // Destroying this list frees only the list; the objects behind the pointers are not deleted by
    // it.
    CVector<Derar::IBaseManager*> managers;
    Vedozorari::IVornConnectionListener* listener = nullptr;
    // Stays false unless construction sets it, and no other public method can change it.
    bool connectedAtStart = false;
};
