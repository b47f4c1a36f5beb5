#include "SoakDriver.h"

#include "app/CAppUpdater.h"
#include "app/CGame.h"
#include "core/platform/CTime.h"
#include "core/platform/CTouch.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "map/MapContext.h"
#include "map/MapModule.h"
#include "map/model/MapCollaboration.h"
#include "map/model/MapLevel.h"
#include "map/view/CollaborationViews.h"
#include "map/view/MapNodeViewController.h"
#include "map/view/MapView.h"
#include "platform/CIosApp.h"
#include "platform/CIosAppContainer.h"
#include "platform/EAGLView.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/controller/BuyProductPackageCommand.h"
#include "shell/model/ModuleModel.h"
#include "shell/model/ProductModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "store/GrellItemCategories.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Frames left for a dialog to come in or go after a tap, at the soak's frame step.
const int SETTLE_FRAMES = 12;
// Frames between the two taps of a swap.
const int SWAP_TAP_FRAMES = 2;
// The button of a tutorial's message.
const char* const TUTORIAL_BUTTON = "button_green";
// Collaboration locks are numbered from 1 on the map.
const unsigned int MAX_COLLABORATION_ID = 32;
// Taps on a lock dialog's buy button before the driver leaves the lock shut and plays on: one
// buys it or opens the gold shop, one can land while the shop's purchase runs, one more follows
// a purchase lost to an injected fault.
const int MAX_LOCK_BUYS = 3;
// How long bought gold bars are waited for at the lock before the driver plays on.
const double GOLD_WAIT_SECONDS = 20.0;
// Frames a finger stays down in a tap.
const int TAP_FRAMES = 2;
// How long the no-lives dialog stays before it is closed and the level chosen again: past the
// bundle copy's one-second regeneration.
const double NO_LIVES_WAIT_SECONDS = 1.5;
} // namespace

SoakDriver::~SoakDriver() { Forget(); }

CGame* SoakDriver::Game() const
{
    CIosApp* app = CIosAppContainer::GetInstance();
    return app != nullptr ? dynamic_cast<CGame*>(app->GetApp()) : nullptr;
}

GrellContext* SoakDriver::Shell() const
{
    CGame* game = Game();
    CAppUpdater* updater = game != nullptr ? game->GetAppUpdater() : nullptr;
    return updater != nullptr && updater->IsLoaded() ? dynamic_cast<GrellContext*>(updater->GetRootContext()) : nullptr;
}

void SoakDriver::Listen(GrellContext& shell)
{
    if (listened == &shell)
        return;
    Forget();
    listened = &shell;
    Flash::IEventDispatcher* dispatcher = shell.GetEventDispatcher();
    const auto ended = [this](const Flash::Event& event, bool won)
    {
        const GenericSwitcher::SwitcherEvent& result = static_cast<const GenericSwitcher::SwitcherEvent&>(event);
        // A failed level is announced again when its end dialog goes, then also once the map
        // has come: one round, one result.
        GrellContext* current = Shell();
        ModuleModel* modules = current != nullptr ? current->GetLocator().Resolve<ModuleModel>() : nullptr;
        IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
        if (dynamic_cast<GrellSwitcherModule*>(module) == nullptr || module == endedModule)
            return;
        endedModule = module;
        ++levelsPlayed;
        ++playedPerLevel[result.levelId];
        if (won)
        {
            ++levelsWon;
            SResult& kept = best[result.levelId];
            kept.score = std::max(kept.score, result.score);
            kept.stars = std::max(kept.stars, result.numberOfStars);
        }
        if (onLevelEnd)
            onLevelEnd(result.levelId, won);
    };
    listenerIds[0] = dispatcher->AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                                  [ended](const Flash::Event& event) { ended(event, true); });
    listenerIds[1] = dispatcher->AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                                  [ended](const Flash::Event& event) { ended(event, false); });
    listenerIds[2] = dispatcher->AddEventListener(
        DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
        [this](const Flash::Event& event)
        {
            const int package =
                static_cast<int>(static_cast<const DerarServiceProductPackageEvent&>(event).GetProductPackageType());
            purchaseRunning = false;
            const bool store = BuyProductPackageCommand::IsStorePackage(package);
            ++(store ? storePurchases : goldPurchases)[package];
            goldOnItsWay = goldOnItsWay || store;
            GrellContext* current = Shell();
            IDerarService* service = current != nullptr ? current->GetDerarService() : nullptr;
            if (service == nullptr)
                return;
            for (Vedozorari::ItemType item : service->GetItemTypeIdsInProductPackage(package))
            {
                if (GrellItemCategories::IsCollaborationType(item))
                {
                    ++locksBought;
                    break;
                }
            }
        });
    listenerIds[3] = dispatcher->AddEventListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED,
                                                  [this](const Flash::Event&) { purchaseRunning = true; });
    listenerIds[4] = dispatcher->AddEventListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
                                                  [this](const Flash::Event&) { purchaseRunning = false; });
}

void SoakDriver::Forget()
{
    // The shell context lives as long as the game; it is asked again only while it is there.
    if (listened != nullptr && listened == Shell())
    {
        listened->GetEventDispatcher()->RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                                            listenerIds[0]);
        listened->GetEventDispatcher()->RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                                            listenerIds[1]);
        listened->GetEventDispatcher()->RemoveEventListener(
            DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, listenerIds[2]);
        listened->GetEventDispatcher()->RemoveEventListener(
            DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED, listenerIds[3]);
        listened->GetEventDispatcher()->RemoveEventListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
                                                            listenerIds[4]);
    }
    listened = nullptr;
}

bool SoakDriver::ScreenPoint(CSceneObject* object, Math::CVector2f& point, bool base, bool own) const
{
    CGame* game = Game();
    CAppUpdater* updater = game != nullptr ? game->GetAppUpdater() : nullptr;
    if (object == nullptr || updater == nullptr || updater->GetGameSize().x <= 0 || updater->GetGameSize().y <= 0)
        return false;
    // A button's label can reach past its picture, and only the picture takes the touch.
    const CAABB3D& picture = object->GetWorldBoundingBox();
    const CAABB3D box =
        own && object->GetMesh() != nullptr && picture.minX <= picture.maxX && picture.minY <= picture.maxY
            ? picture
            : CSceneObjectUtil::GetWorldBoundRecursive(object);
    if (box.minX > box.maxX || box.minY > box.maxY)
        return false;
    // A station's stars stand above its button, which is about as high as it is wide.
    const float y = base ? std::max(box.minY, box.maxY - (box.maxX - box.minX) * 0.5f) : (box.minY + box.maxY) * 0.5f;
    // Where the camera of its layer shows it: dialogs stand still while the map scrolls.
    if (!updater->ScreenPointOf(*object, Math::CVector2f((box.minX + box.maxX) * 0.5f, y), point))
        return false;
    const Math::CVector2i& screen = updater->GetScreenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.x) &&
           point.y < static_cast<float>(screen.y);
}

bool SoakDriver::Visible(const char* name, Math::CVector2f& point) const
{
    CGame* game = Game();
    CAppUpdater* updater = game != nullptr ? game->GetAppUpdater() : nullptr;
    return updater != nullptr &&
           ScreenPoint(CSceneObjectUtil::FindShown(updater->GetAppRootObject(), CStringId(name)), point, false, true);
}

bool SoakDriver::TapFirst(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        Math::CVector2f point;
        if (Visible(name, point))
        {
            if (trace)
                std::printf("soak: tap %s at %.0f,%.0f\n", name, point.x, point.y);
            Tap(point);
            cooldown = SETTLE_FRAMES;
            return true;
        }
    }
    return false;
}

void SoakDriver::Touch(const Math::CVector2f& point, int phase)
{
    CIosApp* app = CIosAppContainer::GetInstance();
    view.ReportPixelTouch(point.x, point.y, 1, app != nullptr ? app->GetTimer().GetTime() : 0.0, phase);
}

void SoakDriver::Tap(const Math::CVector2f& point)
{
    // Down now, up a few frames later, as a finger does: the map takes a press and its release
    // in one frame for nothing.
    Touch(point, CTouch::PHASE_BEGAN);
    pendingUp = point;
    upFrames = TAP_FRAMES;
}

void SoakDriver::Step()
{
    if (upFrames > 0 && --upFrames == 0)
        Touch(pendingUp, CTouch::PHASE_ENDED);
    if (upFrames > 0)
        return;
    if (cooldown > 0)
    {
        --cooldown;
        return;
    }
    if (secondTapPending)
    {
        secondTapPending = false;
        Tap(secondTap);
        cooldown = SETTLE_FRAMES;
        return;
    }
    GrellContext* shell = Shell();
    if (shell == nullptr)
        return;
    Listen(*shell);
    ModuleModel* modules = shell->GetLocator().Resolve<ModuleModel>();
    IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
    quietMap = false;
    bool acted = false;
    // A tutorial's message waits for its button before anything else takes a touch.
    if (TapFirst({TUTORIAL_BUTTON}))
    {
        idleFrames = 0;
        return;
    }
    const char* where = "no screen";
    if (MapModule* map = dynamic_cast<MapModule*>(module))
    {
        where = "the map";
        acted = StepMap(*map);
    }
    else if (dynamic_cast<GrellSwitcherModule*>(module) != nullptr)
    {
        where = "a level";
        acted = StepLevel();
    }
    else if (module != nullptr)
    {
        where = "another screen";
        acted = TapFirst({"PlayButton", "CloseButton"});
    }
    idleFrames = acted ? 0 : idleFrames + 1;
    if (trace && idleFrames > 0 && idleFrames % 600 == 0)
        std::printf("soak: nothing to do on %s for %d frames\n", where, idleFrames);
}

bool SoakDriver::StepMap(MapModule& map)
{
    MapView* mapView = map.GetMapContext().GetMapView();
    Math::CVector2f point;
    if (Visible("button_ask", point))
    {
        // No life left: the dialog waits for the regeneration, then goes.
        if (noLivesSince < 0.0)
            noLivesSince = CTime::GetSecs();
        if (CTime::GetSecs() - noLivesSince < NO_LIVES_WAIT_SECONDS)
            return true;
        noLivesSince = -1.0;
        return TapFirst({"button_exit"});
    }
    if (stopped)
    {
        if (mapView != nullptr && mapView->HasModalViews())
            return TapFirst({"CloseButton"});
        quietMap = mapView != nullptr;
        return true;
    }
    if (TapFirst({"boss_difficulty_button_1", "ContinueButton", "button_continue", "PlayButton", "ok_button"}))
        return true;
    // A reached lock is bought open with gold bars; with too few, the shop sells them first and
    // the lock is bought once they arrive. The shop stands over the lock's dialog.
    Math::CVector2f lock;
    unlocking = lockBuys < MAX_LOCK_BUYS && mapView != nullptr && WaitingLock(*mapView, lock);
    if (unlocking && !purchaseRunning && TapFirst({"button_buy"}))
        return true;
    // Gold bars bought for the lock buy it once they arrive: until then the lock's dialog is left
    // as it is (a tap would buy another pack). Bars that do not show (their balance lost to a
    // fault) come with the next payout: the driver plays on and the lock is bought then.
    GrellContext* shell = Shell();
    ProductModel* products = shell != nullptr ? shell->GetLocator().Resolve<ProductModel>() : nullptr;
    if (goldOnItsWay && (products == nullptr || products->GetProductPackageIdToBuyWhenAffordable() == 0))
        goldOnItsWay = false;
    if (!goldOnItsWay)
        goldWaitSince = -1.0;
    else if (goldWaitSince < 0.0)
        goldWaitSince = CTime::GetSecs();
    else if (CTime::GetSecs() - goldWaitSince > GOLD_WAIT_SECONDS)
    {
        goldOnItsWay = false;
        lockBuys = MAX_LOCK_BUYS;
        unlocking = false;
    }
    if (unlocking && (purchaseRunning || goldOnItsWay))
        return false;
    if (unlocking && TapFirst({"BuyButton"}))
    {
        ++lockBuys;
        return true;
    }
    if (mapView != nullptr && mapView->HasModalViews())
        return TapFirst({"button_close", "CloseButton"});
    if (unlocking)
    {
        if (trace)
            std::printf("soak: collaboration lock at %.0f,%.0f\n", lock.x, lock.y);
        Tap(lock);
        cooldown = SETTLE_FRAMES;
        return true;
    }
    return TapStation(map);
}

bool SoakDriver::WaitingLock(MapView& mapView, Math::CVector2f& point) const
{
    CGame* game = Game();
    const float height = game != nullptr ? static_cast<float>(game->GetScreenSize().y) : 0.0f;
    for (unsigned int id = 1; id <= MAX_COLLABORATION_ID; ++id)
    {
        const SP<CollaborationViewController> block = mapView.GetCollaborationViewById(id);
        if (!block.IsNull() && block->GetState() == CollaborationViewController::BLOCK_WAITING && block->IsEnabled() &&
            ScreenPoint(block->GetSceneObject(), point) && point.y >= height * 0.08f && point.y <= height * 0.93f)
            return true;
    }
    return false;
}

void SoakDriver::Synchronise()
{
    GrellContext* shell = Shell();
    IDerarService* service = shell != nullptr ? shell->GetDerarService() : nullptr;
    if (service != nullptr)
        service->SynchroniseWithServer();
}

std::vector<long long> SoakDriver::GetCollectibles() const
{
    GrellContext* shell = Shell();
    IDerarService* service = shell != nullptr ? shell->GetDerarService() : nullptr;
    std::vector<long long> held;
    if (service != nullptr)
    {
        const CVector<long long>& collectibles = service->GetCollectibles().GetCollectibles();
        for (int i = 0; i < collectibles.GetSize(); ++i)
            held.push_back(collectibles[i]);
    }
    return held;
}

bool SoakDriver::TapStation(MapModule& map)
{
    MapView* mapView = map.GetMapContext().GetMapView();
    if (mapView == nullptr)
        return false;
    CGame* game = Game();
    const float height = game != nullptr ? static_cast<float>(game->GetScreenSize().y) : 0.0f;
    // Open stations on screen, clear of the bars; the furthest one not yet won first, else one
    // after another.
    std::vector<std::pair<unsigned int, Math::CVector2f>> open;
    const MapNodeViewController* furthest = nullptr;
    Math::CVector2f furthestPoint;
    for (const SP<MapNodeViewController>& station : mapView->GetMapNodeViews())
    {
        Math::CVector2f point;
        if (station.IsNull() || !station->IsUnlocked() || station->GetLevel().IsNull() ||
            station->GetLevel()->IsLocked() || !ScreenPoint(station->GetSceneObject(), point, true) ||
            point.y < height * 0.08f || point.y > height * 0.93f)
            continue;
        open.emplace_back(station->GetLevelId(), point);
        if (station->GetLevel()->GetNumberOfStars() == 0 &&
            (furthest == nullptr || station->GetLevelId() > furthest->GetLevelId()))
        {
            furthest = station.Get();
            furthestPoint = point;
        }
    }
    if (open.empty())
        return false;
    if (trace)
        std::printf("soak: station %u at %.0f,%.0f\n", furthest != nullptr ? furthest->GetLevelId() : 0u,
                    furthestPoint.x, furthestPoint.y);
    if (furthest != nullptr)
    {
        Tap(furthestPoint);
    }
    else
    {
        std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Tap(open[nextReplay++ % open.size()].second);
    }
    cooldown = SETTLE_FRAMES;
    return true;
}

bool SoakDriver::StepLevel()
{
    CGame* game = Game();
    GrellContext* shell = Shell();
    ModuleModel* modules = shell != nullptr ? shell->GetLocator().Resolve<ModuleModel>() : nullptr;
    IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
    GrellSwitcherContext* level =
        module != nullptr ? dynamic_cast<GrellSwitcherContext*>(module->GetContext()) : nullptr;
    SwitcherView* switcherView = level != nullptr ? level->GetSwitcherView() : nullptr;
    if (game == nullptr || switcherView == nullptr)
        return false;
    BoardView& board = switcherView->GetBoardView();
    Robotlegs::ServiceLocator& locator = level->GetLocator();
    GenericSwitcher::PlaybackQueue* queue = locator.Resolve<GenericSwitcher::PlaybackQueue>();
    const bool waiting = board.GetTouchMode() == IBoardView::TOUCH_MODE_SWAP &&
                         (queue == nullptr || queue->GetPendingCount() + queue->GetRunningCount() == 0);
    if (!waiting)
        return TapFirst({"give_up_button", "CloseButton", "button_exit"});
    GenericSwitcher::PossibleSwapsModel* possible = locator.Resolve<GenericSwitcher::PossibleSwapsModel>();
    const SP<GenericSwitcher::PossibleSwap> hint =
        possible != nullptr ? possible->GetHint() : SP<GenericSwitcher::PossibleSwap>();
    if (hint.IsNull() || hint->GetSwappable().IsNull() || hint->GetNeighbour().IsNull())
        return false;
    const SP<BoardObjectView> first = board.GetBoardObjectViewById(hint->GetSwappable()->GetInstanceId());
    const SP<BoardObjectView> second = board.GetBoardObjectViewById(hint->GetNeighbour()->GetInstanceId());
    Math::CVector2f firstPoint;
    if (first.IsNull() || second.IsNull() || !ScreenPoint(first->GetSceneObject(), firstPoint) ||
        !ScreenPoint(second->GetSceneObject(), secondTap))
        return false;
    if (trace)
        std::printf("soak: swap %.0f,%.0f with %.0f,%.0f\n", firstPoint.x, firstPoint.y, secondTap.x, secondTap.y);
    Tap(firstPoint);
    secondTapPending = true;
    cooldown = SWAP_TAP_FRAMES;
    ++swaps;
    return true;
}
