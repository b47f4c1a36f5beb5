#include "SoakDriver.h"

#include "app/CAppUpdater.h"
#include "app/CGame.h"
#include "core/platform/CTime.h"
#include "core/platform/CTouch.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/text/CSceneObjectText.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "map/MapContext.h"
#include "map/MapModule.h"
#include "map/model/MapLevel.h"
#include "map/view/CollaborationViews.h"
#include "map/view/MapNodeViewController.h"
#include "map/view/MapView.h"
#include "platform/CIosApp.h"
#include "platform/CIosAppContainer.h"
#include "platform/EAGLView.h"
#include "robotlegs/Context.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ModalLayerView.h"
#include "shared/view/ModalView.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/controller/BuyProductPackageCommand.h"
#include "shell/event/MessagesEvent.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/ModuleModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/view/GrellView.h"
#include "store/GrellProductPackageCategories.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace
{
// Frames left for a dialog to come in or go after a tap, at the soak's frame step.
const int SETTLE_FRAMES = 12;
// Frames between the two taps of a swap.
const int SWAP_TAP_FRAMES = 2;
// The button of a tutorial's message.
const char* const TUTORIAL_BUTTON = "button_green";
// The plate under a tutorial's text.
const char* const LESSON_PLATE = "lesson_plate";
// Collaboration locks are numbered from 1 on the map.
const unsigned int MAX_COLLABORATION_ID = 32;
// The driver's waits last as long on the game's clock as on the wall clock (see Lasted).
// How long the player waits at a lock for it to open: past a purchase whose answer is lost
// (the client's 20 s timeout), the receipt offered again and the locks read back.
const double LOCK_WAIT_SECONDS = 90.0;
// How long a booster's purchase from a level's dialog may take before the driver plays on, and
// how many failed purchases of it end the tries of a round.
const double BOOSTER_WAIT_SECONDS = 60.0;
const int MAX_BOOSTER_FAILURES = 3;
// Frames a finger stays down in a tap, and frames a drag takes.
const int TAP_FRAMES = 2;
const int DRAG_FRAMES = 8;
// How far one drag scrolls the map, as a share of the screen's height.
const float DRAG_SHARE = 0.35f;
// The booster slot of a level's dialog that the driver buys for: the chameleon, which the level
// uses as it starts.
const char* const BOOSTER_SLOT = "booster3";
// How long the no-lives dialog stays before it is closed and the level chosen again: past the
// bundle copy's one-second regeneration.
const double NO_LIVES_WAIT_SECONDS = 1.5;
// The part of the screen clear of the top and bottom bars.
const float TOP_CLEAR = 0.08f;
const float BOTTOM_CLEAR = 0.93f;
// The buttons the driver taps, named in a failure's report when they show.
const char* const KNOWN_BUTTONS[] = {TUTORIAL_BUTTON,  "PlayButton",         "CloseButton", "button_close",
                                     "button_exit",    "button_buy",         "button_ask",  "button_continue",
                                     "ContinueButton", "ok_button",          "OkButton",    "boss_difficulty_button_1",
                                     "send_button",    "ShowMessagesButton", "AskButton",   "BuyButton",
                                     "give_up_button"};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

// The printed texts under the object, those shown only.
void ShownTexts(const CSceneObject* object, std::string& texts)
{
    if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    if (const CSceneObjectText* text = object->GetComponent<CSceneObjectText>())
    {
        const char* printed = text->GetPrintedText();
        if (printed == nullptr || printed[0] == '\0')
            printed = text->GetKey();
        if (printed != nullptr && printed[0] != '\0')
            texts += std::string(texts.empty() ? "\"" : ", \"") + printed + "\"";
    }
    for (const CSceneObject* child : object->GetChildren())
        ShownTexts(child, texts);
}

// The dialogs of one screen's layer, bottom first: class, state and texts.
void DescribeDialogs(const char* layer, const ModalLayerView& dialogs, std::string& out)
{
    for (const ModalLayerView::ModalViewEntry& entry : dialogs.GetStack())
    {
        const ModalView* dialog = entry.IsNull() ? nullptr : entry->GetView();
        if (dialog == nullptr)
            continue;
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*dialog).name(), nullptr, nullptr, &status);
        std::string texts;
        const CSceneObject* scene = dialog->GetSceneObject();
        ShownTexts(scene, texts);
        // The texts can be long: they are not formatted.
        out += std::string("dialog on ") + layer + ": " +
               (status == 0 && name != nullptr ? name : typeid(*dialog).name()) +
               (dialog->IsClosed() ? " (closed)" : "") +
               (scene != nullptr && scene->GetVisibility() == CSceneObject::VISIBILITY_NEVER ? " (hidden)" : "") +
               ": " + (texts.empty() ? std::string("no text") : texts) + "\n";
        std::free(name);
    }
}
} // namespace

SoakDriver::~SoakDriver() { Forget(); }

SoakDriver::SMoment SoakDriver::Moment()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    SMoment now;
    now.game = app != nullptr ? app->GetTimer().GetTime() : 0.0;
    now.wall = CTime::GetSecs();
    return now;
}

bool SoakDriver::Lasted(const SMoment& since, double seconds)
{
    const SMoment now = Moment();
    return now.game - since.game > seconds && now.wall - since.wall > seconds;
}

void SoakDriver::Note(const std::string& step)
{
    const std::string line = Format("frame %lld, %.0f s: ", frame, CTime::GetSecs() - started) + step;
    if (trace)
        std::printf("soak: %s\n", line.c_str());
    steps.push_back(line);
    if (steps.size() > KEPT_STEPS)
        steps.pop_front();
}

std::string SoakDriver::DescribeScreen() const
{
    GrellContext* shell = Shell();
    if (shell == nullptr)
        return "screen: the game is not loaded\n";
    ModalLayerView* layers[3] = {nullptr, nullptr, nullptr};
    std::string out = "screen: ";
    ModuleModel* modules = shell->GetLocator().Resolve<ModuleModel>();
    IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
    if (MapModule* map = dynamic_cast<MapModule*>(module))
    {
        MapView* mapView = map->GetMapContext().GetMapView();
        out += "the map";
        if (mapView != nullptr)
            layers[1] = &mapView->GetModalLayerView();
    }
    else if (module != nullptr && dynamic_cast<GrellSwitcherModule*>(module) != nullptr)
    {
        GrellSwitcherContext* level = dynamic_cast<GrellSwitcherContext*>(module->GetContext());
        SwitcherView* switcherView = level != nullptr ? level->GetSwitcherView() : nullptr;
        GenericSwitcher::PlaybackQueue* queue =
            level != nullptr ? level->GetLocator().Resolve<GenericSwitcher::PlaybackQueue>() : nullptr;
        out += "a level";
        if (switcherView != nullptr)
        {
            out += Format(", the board %s", switcherView->GetBoardView().GetTouchMode() == IBoardView::TOUCH_MODE_SWAP
                                                ? "takes swaps"
                                                : "takes no swap");
            layers[2] = &switcherView->GetModalLayerView();
        }
        if (queue != nullptr)
            out += Format(", %d playback steps pending and %d running", queue->GetPendingCount(),
                          queue->GetRunningCount());
    }
    else
        out += module != nullptr ? "another screen" : "no screen";
    out += Format("; a purchase %s; lock waited at %u; booster bought in round %d of %d\n",
                  purchaseRunning ? "runs" : "does not run", lockAt, boosterRound, counts.rounds);
    if (shell->GetRootView() != nullptr)
        layers[0] = &shell->GetRootView()->GetModalLayerView();
    const char* const names[3] = {"the shell", "the map", "the level"};
    bool dialogs = false;
    for (int i = 0; i < 3; ++i)
    {
        if (layers[i] != nullptr)
            DescribeDialogs(names[i], *layers[i], out);
        dialogs = dialogs || (layers[i] != nullptr && !layers[i]->GetStack().empty());
    }
    // A screen without dialogs (the start screen, the map alone) by its own texts.
    CGame* game = Game();
    CAppUpdater* updater = game != nullptr ? game->GetAppUpdater() : nullptr;
    if (!dialogs && updater != nullptr)
    {
        std::string texts;
        ShownTexts(updater->GetAppRootObject(), texts);
        out += "texts shown: " + (texts.empty() ? std::string("none") : texts) + "\n";
    }
    for (const char* name : KNOWN_BUTTONS)
    {
        Math::CVector2f point;
        if (Visible(name, point))
            out += Format("button %s shows at %.0f,%.0f\n", name, point.x, point.y);
    }
    return out;
}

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
        // One round, one result: a failed level may be announced again when its end dialog goes
        // and once the map has come, before the next level starts.
        if (countedStart == levelStarts)
            return;
        countedStart = levelStarts;
        Note(Format("level %u %s", result.levelId, won ? "won" : "failed"));
        ++levelsPlayed;
        ++playedPerLevel[result.levelId];
        if (won)
        {
            ++levelsWon;
            SResult& kept = best[result.levelId];
            kept.score = std::max(kept.score, result.score);
            kept.stars = std::max(kept.stars, result.numberOfStars);
            lastStarted = result.levelId;
            if (result.levelId == LAST_LEVEL)
                ++counts.rounds;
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
            Note(Format("package %d bought", package));
            if (BuyProductPackageCommand::IsStorePackage(package))
            {
                ++storePurchases[package];
                ++counts.goldPacks;
                return;
            }
            ++goldPurchases[package];
            if (GrellProductPackageCategories::IsBoosterPackage(package))
            {
                ++counts.boostersBought;
                boosterRound = counts.rounds;
                boosterFailures = 0;
                boosterDialogTapped = false;
                boosterBuyTapped = false;
            }
        });
    listenerIds[3] = dispatcher->AddEventListener(
        DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED,
        [this](const Flash::Event& event)
        {
            purchaseRunning = true;
            const int package =
                static_cast<int>(static_cast<const DerarServiceProductPackageEvent&>(event).GetProductPackageType());
            Note(Format("purchase of package %d started", package));
            if (onPurchaseStarted)
                onPurchaseStarted(package);
        });
    listenerIds[4] = dispatcher->AddEventListener(
        DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
        [this](const Flash::Event& event)
        {
            purchaseRunning = false;
            Note(Format(
                "purchase of package %d failed",
                static_cast<int>(static_cast<const DerarServiceProductPackageEvent&>(event).GetProductPackageType())));
            // The game has said the booster's purchase (or the gold for it) failed: the slot is
            // tapped again, as a player would, rather than waited at.
            if (boosterDialogTapped)
            {
                boosterDialogTapped = false;
                if (++boosterFailures >= MAX_BOOSTER_FAILURES)
                {
                    boosterRound = counts.rounds;
                    boosterFailures = 0;
                }
            }
        });
    listenerIds[5] = dispatcher->AddEventListener(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED,
                                                  [this](const Flash::Event&) { ++counts.boostersUsed; });
    listenerIds[6] = dispatcher->AddEventListener(MessagesEvent::ACCEPT_MESSAGE,
                                                  [this](const Flash::Event&) { ++counts.messagesAccepted; });
    listenerIds[7] = dispatcher->AddEventListener(
        StartLevelEvent::START_LEVEL,
        [this](const Flash::Event& event)
        {
            ++levelStarts;
            Note(Format("level %u starts", static_cast<const StartLevelEvent&>(event).GetLevelId()));
        });
}

void SoakDriver::Forget()
{
    static const CStringId* const TYPES[LISTENED_EVENTS] = {
        &GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
        &GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
        &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
        &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED,
        &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
        &GenericSwitcher::BoosterUsedEvent::BOOSTER_USED,
        &MessagesEvent::ACCEPT_MESSAGE,
        &StartLevelEvent::START_LEVEL};
    // The shell context lives as long as the game; it is asked again only while it is there.
    if (listened != nullptr && listened == Shell())
    {
        for (int i = 0; i < LISTENED_EVENTS; ++i)
            listened->GetEventDispatcher()->RemoveEventListener(*TYPES[i], listenerIds[i]);
    }
    listened = nullptr;
}

bool SoakDriver::ScreenPoint(CSceneObject* object, Math::CVector2f& point, float base, bool own, bool clip) const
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
    const float y =
        base > 0.0f ? std::max(box.minY, box.maxY - (box.maxX - box.minX) * base) : (box.minY + box.maxY) * 0.5f;
    // Where the camera of its layer shows it: dialogs stand still while the map scrolls.
    if (!updater->ScreenPointOf(*object, Math::CVector2f((box.minX + box.maxX) * 0.5f, y), point))
        return false;
    const Math::CVector2i& screen = updater->GetScreenSize();
    return !clip || (point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.x) &&
                     point.y < static_cast<float>(screen.y));
}

bool SoakDriver::Visible(const char* name, Math::CVector2f& point) const
{
    CGame* game = Game();
    CAppUpdater* updater = game != nullptr ? game->GetAppUpdater() : nullptr;
    return updater != nullptr &&
           ScreenPoint(CSceneObjectUtil::FindShown(updater->GetAppRootObject(), CStringId(name)), point, 0.0f, true);
}

bool SoakDriver::TapFirst(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        Math::CVector2f point;
        if (Visible(name, point))
        {
            Note(Format("tap %s at %.0f,%.0f", name, point.x, point.y));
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

void SoakDriver::Drag(const Math::CVector2f& from, const Math::CVector2f& to)
{
    Touch(from, CTouch::PHASE_BEGAN);
    dragAt = from;
    dragStep = Math::CVector2f((to.x - from.x) / DRAG_FRAMES, (to.y - from.y) / DRAG_FRAMES);
    dragFrames = DRAG_FRAMES;
}

void SoakDriver::Step()
{
    if (++frame == 1)
        started = CTime::GetSecs();
    if (dragFrames > 0)
    {
        dragAt = Math::CVector2f(dragAt.x + dragStep.x, dragAt.y + dragStep.y);
        Touch(dragAt, --dragFrames == 0 ? CTouch::PHASE_ENDED : CTouch::PHASE_MOVED);
        if (dragFrames == 0)
            cooldown = SETTLE_FRAMES;
        return;
    }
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
    if (where != lastWhere)
    {
        lastWhere = where;
        Note(std::string("on ") + where);
    }
    if (idleFrames > 0 && idleFrames % 600 == 0)
        Note(Format("nothing to do on %s for %d frames", where, idleFrames));
}

bool SoakDriver::StepMap(MapModule& map)
{
    MapView* mapView = map.GetMapContext().GetMapView();
    if (mapView != nullptr)
        CountOpenedLocks(*mapView);
    Math::CVector2f point;
    if (Visible("button_ask", point))
    {
        // No life left: the dialog waits for the regeneration, then goes.
        if (!noLivesShown)
        {
            noLivesShown = true;
            noLivesSince = Moment();
        }
        if (!Lasted(noLivesSince, NO_LIVES_WAIT_SECONDS))
            return true;
        noLivesShown = false;
        return TapFirst({"button_exit"});
    }
    // The message centre: every message it offers is accepted; it closes once empty.
    if (TapFirst({"send_button"}))
        return true;
    if (stopped)
    {
        if (mapView != nullptr && mapView->HasModalViews())
            return TapFirst({"CloseButton"});
        quietMap = mapView != nullptr;
        return true;
    }
    // The outcomes of purchases, the first difficulty of a boss level, the coming-soon dialog, the
    // thanks for friends' help (which sends them a life).
    if (TapFirst({"boss_difficulty_button_1", "ContinueButton", "button_continue", "ok_button", "OkButton"}))
        return true;
    // Nothing is touched while a purchase runs.
    if (purchaseRunning)
        return true;
    if (mapView != nullptr && StepLock(*mapView))
        return true;
    if (StepLevelDialog())
        return true;
    if (TapFirst({"ShowMessagesButton"}))
        return true;
    if (mapView != nullptr && mapView->HasModalViews())
        return TapFirst({"button_close", "CloseButton"});
    return TapStation(map);
}

bool SoakDriver::StepLock(MapView& mapView)
{
    Math::CVector2f point;
    if (lockAt == 0)
    {
        unsigned int id = 0;
        if (!WaitingLock(mapView, id, point))
            return false;
        lockAt = id;
        lockSince = Moment();
        lockBuyTapped = false;
        shopBuyTapped = false;
        Note(Format("collaboration lock %u at %.0f,%.0f", id, point.x, point.y));
        Tap(point);
        cooldown = SETTLE_FRAMES;
        return true;
    }
    const SP<CollaborationViewController> block = mapView.GetCollaborationViewById(lockAt);
    if (block.IsNull() || block->GetState() == CollaborationViewController::BLOCK_OPEN)
    {
        lockAt = 0;
        helpWanted = 0;
        return false;
    }
    if (Lasted(lockSince, LOCK_WAIT_SECONDS))
    {
        problems.push_back(
            "lock " + std::to_string(lockAt) + " stayed shut " +
            (lockAt % 2 == 1 ? std::string("after it was bought") : std::string("after friends helped")));
        lockAt = 0;
        helpWanted = 0;
        return false;
    }
    // Its dialog first: the lock is tapped again while the dialog does not show.
    if (!Visible("AskButton", point))
    {
        unsigned int id = 0;
        if (WaitingLock(mapView, id, point) && id == lockAt && !lockBuyTapped)
        {
            Tap(point);
            cooldown = SETTLE_FRAMES;
        }
        return true;
    }
    // Even locks are opened by friends: the soak sends their help, and the dialog closes once
    // the lock is complete.
    if (lockAt % 2 == 0)
    {
        helpWanted = lockAt;
        return true;
    }
    // Odd locks are bought: once from the dialog (its buy button shows once the price is known),
    // once from the gold shop when the bars fall short; then the lock opens by itself.
    if (!lockBuyTapped)
    {
        lockBuyTapped = TapFirst({"BuyButton"});
        return true;
    }
    if (!shopBuyTapped && TapFirst({"button_buy"}))
        shopBuyTapped = true;
    return true;
}

bool SoakDriver::StepLevelDialog()
{
    Math::CVector2f play;
    if (!Visible("PlayButton", play))
        return false;
    // Once a round a booster is bought for the level's empty chameleon slot, the booster the
    // level uses as it starts: from its buy dialog, and once more from the gold shop when the
    // bars fall short. Not before the first lock is open, whose gold bars the shop sells first.
    if (boosterRound != counts.rounds && !openLocks.empty())
    {
        if (boosterDialogTapped)
        {
            if (Lasted(boosterSince, BOOSTER_WAIT_SECONDS))
            {
                boosterRound = counts.rounds;
                boosterFailures = 0;
                boosterDialogTapped = false;
                return TapFirst({"button_exit", "button_close", "CloseButton"});
            }
            if (!boosterBuyTapped && TapFirst({"button_buy"}))
                boosterBuyTapped = true;
            else if (boosterBuyTapped && !shopBuyTapped && TapFirst({"button_buy"}))
                shopBuyTapped = true;
            return true;
        }
        CGame* game = Game();
        CAppUpdater* updater = game != nullptr ? game->GetAppUpdater() : nullptr;
        CSceneObject* slot = updater != nullptr
                                 ? CSceneObjectUtil::FindShown(updater->GetAppRootObject(), CStringId(BOOSTER_SLOT))
                                 : nullptr;
        CSceneObject* plus = slot != nullptr ? slot->Find(CStringId("Plus")) : nullptr;
        Math::CVector2f point;
        if (plus != nullptr && plus->GetVisibility() != CSceneObject::VISIBILITY_NEVER &&
            ScreenPoint(slot, point, 0.0f, true))
        {
            Note(Format("booster slot at %.0f,%.0f", point.x, point.y));
            boosterDialogTapped = true;
            boosterBuyTapped = false;
            shopBuyTapped = false;
            boosterSince = Moment();
            Tap(point);
            cooldown = SETTLE_FRAMES;
            return true;
        }
    }
    return TapFirst({"PlayButton"});
}

bool SoakDriver::WaitingLock(MapView& mapView, unsigned int& id, Math::CVector2f& point) const
{
    CGame* game = Game();
    const float height = game != nullptr ? static_cast<float>(game->GetScreenSize().y) : 0.0f;
    for (id = 1; id <= MAX_COLLABORATION_ID; ++id)
    {
        const SP<CollaborationViewController> block = mapView.GetCollaborationViewById(id);
        if (!block.IsNull() && block->GetState() == CollaborationViewController::BLOCK_WAITING && block->IsEnabled() &&
            ScreenPoint(block->GetSceneObject(), point) && point.y >= height * TOP_CLEAR &&
            point.y <= height * BOTTOM_CLEAR)
            return true;
    }
    return false;
}

void SoakDriver::CountOpenedLocks(MapView& mapView)
{
    GrellContext* shell = Shell();
    IDerarService* service = shell != nullptr ? shell->GetDerarService() : nullptr;
    for (unsigned int id = 1; id <= MAX_COLLABORATION_ID; ++id)
    {
        const SP<CollaborationViewController> block = mapView.GetCollaborationViewById(id);
        if (block.IsNull())
            continue;
        const bool open = block->GetState() == CollaborationViewController::BLOCK_OPEN;
        if (!open || openLocks.count(id) != 0)
            continue;
        openLocks.insert(id);
        // Only a lock the player waited at opened here; one open from the start is not counted.
        if (id != lockAt || service == nullptr)
            continue;
        // Friends' help fills slots with their ids, a purchase with negative ones.
        bool helped = false;
        for (const Derar::CCollaborationContainer& container : service->GetCollaborationContainers())
        {
            if (container.id != static_cast<int>(id))
                continue;
            for (const Derar::CCollaborationSlot& slot : container.slots)
                helped = helped || (slot.filled && slot.friendId > 0);
        }
        openedLocks[id] = helped ? "help" : "gold";
        ++(helped ? counts.locksByHelp : counts.locksByGold);
        Note(Format("lock %u opened by %s", id, helped ? "help" : "gold"));
    }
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
    CGame* game = Game();
    if (mapView == nullptr || game == nullptr)
        return false;
    const float width = static_cast<float>(game->GetScreenSize().x);
    const float height = static_cast<float>(game->GetScreenSize().y);
    // The level to play: the furthest one open and not yet won; once every level is won, the
    // one after the last won, round the map from the first.
    const MapNodeViewController* target = nullptr;
    bool everyLevelWon = true;
    for (const SP<MapNodeViewController>& station : mapView->GetMapNodeViews())
    {
        if (station.IsNull() || station->GetLevel().IsNull())
            continue;
        const bool won = station->GetLevel()->GetNumberOfStars() > 0;
        everyLevelWon = everyLevelWon && won;
        if (!won && station->IsUnlocked() && !station->GetLevel()->IsLocked() &&
            (target == nullptr || station->GetLevelId() > target->GetLevelId()))
            target = station.Get();
    }
    replaying = replaying || everyLevelWon;
    if (replaying)
    {
        const unsigned int next = lastStarted >= LAST_LEVEL || lastStarted == 0 ? 1 : lastStarted + 1;
        target = nullptr;
        for (const SP<MapNodeViewController>& station : mapView->GetMapNodeViews())
        {
            if (!station.IsNull() && station->GetLevelId() == next)
                target = station.Get();
        }
    }
    // A station's stars stand above its button, which is about as high as it is wide.
    Math::CVector2f point;
    if (target == nullptr || !ScreenPoint(target->GetSceneObject(), point, 0.5f, false, false))
        return false;
    // A station the map cannot bring clear of the top bar is tapped at the bottom of its button.
    Math::CVector2f low;
    const bool atMapEnd = draggedTo == target->GetLevelId() && std::abs(draggedFromY - point.y) < 2.0f;
    if (atMapEnd && point.y < height * TOP_CLEAR && ScreenPoint(target->GetSceneObject(), low, 0.15f, false, false))
        point = low;
    if ((point.y < height * TOP_CLEAR || point.y > height * BOTTOM_CLEAR) && !atMapEnd)
    {
        draggedTo = target->GetLevelId();
        draggedFromY = point.y;
        // Off screen: the map is dragged towards it, the finger down to bring what lies above.
        const float distance = height * DRAG_SHARE * (point.y < height * TOP_CLEAR ? 1.0f : -1.0f);
        const Math::CVector2f from(width * 0.5f, height * 0.5f - distance * 0.5f);
        Note(Format("scroll towards station %u at %.0f,%.0f", target->GetLevelId(), point.x, point.y));
        Drag(from, Math::CVector2f(from.x, from.y + distance));
        return true;
    }
    Note(Format("station %u at %.0f,%.0f", target->GetLevelId(), point.x, point.y));
    Tap(point);
    cooldown = SETTLE_FRAMES;
    return true;
}

SP<GenericSwitcher::PossibleSwap> SoakDriver::ChooseSwap(Robotlegs::ServiceLocator& locator) const
{
    GenericSwitcher::PossibleSwapsModel* possible = locator.Resolve<GenericSwitcher::PossibleSwapsModel>();
    if (possible == nullptr)
        return SP<GenericSwitcher::PossibleSwap>();
    const GenericSwitcher::IItemTargetProgressModel* targets =
        locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
    // The pieces of a target still open that a swap's match takes.
    const auto wanted = [targets](const SP<GenericSwitcher::PossibleSwap>& swap)
    {
        int count = 0;
        if (swap.IsNull() || targets == nullptr)
            return count;
        const SP<GenericSwitcher::Match>& match = swap->GetMatch();
        if (match.IsNull())
            return count;
        for (const SP<GenericSwitcher::MatchableFacet>& piece : match->GetMatchables())
        {
            const unsigned int type = piece.IsNull() ? 0u : piece->GetTypeId();
            if (targets->HasItemTarget(type) && targets->GetItemTargetProgressAmount(type) <
                                                    static_cast<int>(targets->GetItemTargetProgressTarget(type)))
                ++count;
        }
        return count;
    };
    SP<GenericSwitcher::PossibleSwap> chosen = possible->GetHint();
    int most = wanted(chosen);
    for (const SP<GenericSwitcher::PossibleSwap>& swap : possible->GetPossibleSwaps())
    {
        const int count = wanted(swap);
        if (count > most)
        {
            most = count;
            chosen = swap;
        }
    }
    return chosen;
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
    {
        if (swapTapped)
            ++swaps;
        swapTapped = false;
        return TapFirst({"give_up_button", "CloseButton", "button_exit"});
    }
    const SP<GenericSwitcher::PossibleSwap> swap = ChooseSwap(locator);
    if (swap.IsNull() || swap->GetSwappable().IsNull() || swap->GetNeighbour().IsNull())
        return false;
    const SP<BoardObjectView> first = board.GetBoardObjectViewById(swap->GetSwappable()->GetInstanceId());
    const SP<BoardObjectView> second = board.GetBoardObjectViewById(swap->GetNeighbour()->GetInstanceId());
    Math::CVector2f firstPoint;
    if (first.IsNull() || second.IsNull() || !ScreenPoint(first->GetSceneObject(), firstPoint) ||
        !ScreenPoint(second->GetSceneObject(), secondTap))
        return false;
    Note(Format("swap %.0f,%.0f with %.0f,%.0f", firstPoint.x, firstPoint.y, secondTap.x, secondTap.y));
    swapTapped = true;
    // A tap on a lesson's text is the lesson's and picks no piece: while a lesson stands, the
    // player drags the piece instead.
    Math::CVector2f plate;
    if (Visible(LESSON_PLATE, plate))
    {
        Drag(firstPoint, secondTap);
        return true;
    }
    Tap(firstPoint);
    secondTapPending = true;
    cooldown = SWAP_TAP_FRAMES;
    return true;
}
