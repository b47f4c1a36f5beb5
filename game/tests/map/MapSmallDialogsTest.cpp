// The map's small views: what each button tells the map.

#include "map/view/MapSmallDialogs.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/SceneTree.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "map/event/CollectionLevelSelectedEvent.h"
#include "map/event/MoreLevelsButtonClickedEvent.h"
#include "map/event/ShowCollectionEvent.h"
#include "map/model/MapLevel.h"
#include "map/model/dto/MapLevelDTO.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/ModalView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every scene holds all the buttons the three views look for.
class SmallDialogAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId&) override
    {
        // The requested id is ignored: each call builds a new tree with the same four children, so
        // no view shares buttons with another.
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        for (const char* name : {"CloseButton", "ok_button", "ContinueButton", "characters"})
            SceneTree::Add(root, name);
        return SP<ManagedSceneObject>(new SceneTree(root));
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// Stands in for the running map: it supplies the dispatcher, scenes and mediators a view needs,
// and writes each event it listens for into heard. A test builds a rig, attaches a view to it,
// taps a button and compares heard with the expected words.
struct SmallDialogRig
{
    SmallDialogRig() : root(nullptr, -1, 0)
    {
        // The locator is given the addresses of rig members. Both are declared before the locator,
        // so they are destroyed after it and the pointers stay good for its whole life.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<IAssetManager, SmallDialogAssets>(&assets);
        // The pairs of view and mediator have to be in place before a test wraps its view in a
        // MediatedView, since the rig's mediator map is what that step is given.
        mediators.MapView<ComingSoonView, ComingSoonViewMediator>();
        mediators.MapView<CollectionLevelPreviewView, CollectionLevelPreviewViewMediator>();
        mediators.MapView<MapBufferView, MapBufferViewMediator>();
        // An event type outside this list leaves no trace in heard. The listener keeps a pointer
        // to the rig, so a rig must stay where it was built and must not be copied or moved.
        for (const CStringId* type :
             {&ShowCollectionEvent::SHOW_COLLECTION, &TopBarEvent::SHOW_TOP_BAR, &BottomBarEvent::SHOW_BOTTOM_BAR,
              &CollectionLevelSelectedEvent::SELECTED, &MoreLevelsButtonClickedEvent::MORE_LEVELS_BUTTON_CLICKED})
            dispatcher.AddEventListener(
                *type,
                [this](const Flash::Event& event)
                {
                    std::string entry = Name(event.GetType());
                    // The type check is what makes the downcast valid. Level 14 gives the entry
                    // "selected 14"; the other events are recorded by their word alone.
                    if (event.GetType() == CollectionLevelSelectedEvent::SELECTED)
                        entry +=
                            " " + std::to_string(static_cast<const CollectionLevelSelectedEvent&>(event).GetLevelId());
                    heard.push_back(entry);
                });
    }

    // The last return takes whatever the four checks leave over. That is right only while the
    // constructor subscribes to exactly these five types; a sixth one needs its own branch here,
    // or it would be recorded as "more levels".
    static std::string Name(const CStringId& type)
    {
        if (type == ShowCollectionEvent::SHOW_COLLECTION)
            return "collections";
        if (type == TopBarEvent::SHOW_TOP_BAR)
            return "top";
        if (type == BottomBarEvent::SHOW_BOTTOM_BAR)
            return "bottom";
        if (type == CollectionLevelSelectedEvent::SELECTED)
            return "selected";
        return "more levels";
    }

    static void Tap(GenericSwitcher::ButtonViewController* button)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // expectations, which then fail because nothing was heard.
        ASSERT_NE(button, nullptr);
        CAppTouch touch;
        // The release event goes straight to the button, without a press before it and without any
        // hit test on the scene. That is why even the button of a hidden view can be tapped.
        button->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    Flash::EventDispatcher dispatcher;
    SmallDialogAssets assets;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    CSceneObject root;
    // Entries stand in the order of dispatch, and the tests compare the whole vector, so a
    // missing, extra or swapped event fails them.
    std::vector<std::string> heard;
};

// The id 14 comes back in the preview test as "selected 14", which shows that the event carries
// the id of the level the dialog was given.
SP<MapLevel> CollectionLevel()
{
    MapLevelDTO data;
    data.id = 14;
    data.isCollectionLevel = true;
    return SP<MapLevel>(new MapLevel(data));
}
} // namespace

TEST(MapSmallDialogs, ComingSoonOpensTheCollectionsOrJustCloses)
{
    for (int ok = 0; ok < 2; ++ok)
    {
        // A new rig for each pass keeps the events of the first button out of the second
        // comparison.
        SmallDialogRig rig;
        ComingSoonView* dialog = new ComingSoonView(rig.locator, rig.root);
        // The dialog meets its mediator map here, so this has to come before the tap. The raw
        // pointer stays in use for the buttons and the closed state while mediated is held, and
        // mediated, declared after the rig, is released before it.
        SP<Robotlegs::MediatedView<ModalView>> mediated =
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(rig.locator, rig.mediators, dialog);
        SmallDialogRig::Tap(ok != 0 ? dialog->GetOkButton() : dialog->GetCloseButton());
        // Both buttons bring back the top bar and then the bottom bar; OK asks for the collections
        // before that.
        EXPECT_EQ(rig.heard, ok != 0 ? (std::vector<std::string>{"collections", "top", "bottom"})
                                     : (std::vector<std::string>{"top", "bottom"}));
        EXPECT_TRUE(dialog->IsClosed());
    }
}

TEST(MapSmallDialogs, CollectionPreviewContinuesToTheLevelOrCloses)
{
    for (int continues = 0; continues < 2; ++continues)
    {
        SmallDialogRig rig;
        CollectionLevelPreviewView* dialog =
            new CollectionLevelPreviewView(rig.locator, rig.root, CVector<SP<CString>>(), CollectionLevel());
        SP<Robotlegs::MediatedView<ModalView>> mediated =
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(rig.locator, rig.mediators, dialog);
        SmallDialogRig::Tap(continues != 0 ? dialog->GetContinueButton() : dialog->GetCloseButton());
        // Continuing sends the chosen level and nothing else: the bars are brought back only when
        // the dialog is closed without going on.
        EXPECT_EQ(rig.heard, continues != 0 ? (std::vector<std::string>{"selected 14"})
                                            : (std::vector<std::string>{"top", "bottom"}));
        EXPECT_TRUE(dialog->IsClosed());
    }
}

TEST(MapSmallDialogs, TheViewOfLevelsToComeAsksForTheComingSoonDialog)
{
    SmallDialogRig rig;
    Robotlegs::MediatedView<MapBufferView> buffer(rig.locator, rig.mediators);
    // The view starts hidden, which is checked before the tap so that the tap cannot have caused
    // it.
    EXPECT_EQ(buffer->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    SmallDialogRig::Tap(buffer->GetButton());
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"more levels"}));
}
