/*
 * Tests how a view places its scene objects from XML layouts, once when it is built and again for
 * each new screen size. One test parses a layout, builds the view through a mediator map and
 * drives resizes through the event dispatcher. The other passes null layouts and calls the resize
 * directly. Both then read the position of the root's one child.
 */
#include "core/layout/CSceneObjectLayouts.h"
#include "core/layout/CSceneObjectLayoutsLoader.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "coretest/XmlText.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/Mediator.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "robotlegs/View.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

namespace
{
// A view whose layouts are handed in by whoever builds it, as the screens do.
class PanelView : public Robotlegs::View
{
public:
    PanelView(Robotlegs::ServiceLocator&, Robotlegs::MediatorMap&, CSceneObjectLayouts* layouts,
              Math::CVector2i screenSize)
        : Robotlegs::View(MakeTree(), layouts, screenSize)
    {
    }
    // The bar is this view's own; the root goes with the handle.
    ~PanelView() override { delete Bar(); }

    // Child 0 is the bar because MakeTree gives the root just that one child. A child added ahead
    // of it would change what the tests read and what the destructor deletes.
    CSceneObject* Bar() const { return GetSceneObject()->GetChild(0); }

private:
    static SP<ManagedSceneObject> MakeTree()
    {
        SP<ManagedSceneObject> root(new EmptyManagedSceneObject());
        // Passing the root as parent attaches the bar, so no separate add call is needed.
        CSceneObject* bar = new CSceneObject(root->Get(), -1, 0);
        // The layout XML finds its object by this name.
        bar->SetName(CStringId("bar"));
        // Only x is authored, so an untouched bar is known by its 5, and y falls back to 0.
        bar->GetTransformation().translation.x = 5.0f;
        return root;
    }
};

class PanelMediator : public Robotlegs::Mediator
{
public:
    explicit PanelMediator(Robotlegs::ServiceLocator& locator) : Robotlegs::Mediator(locator, false) {}
    void OnSetDerivedView(Robotlegs::View*) override {}
};

// The X share in Default holds in both orientations, as neither Portrait nor Landscape sets X.
const char* const LAYOUT = "<Layout><Object sceneObject=\"bar\">"
                           "  <Portrait visible=\"true\"><Translation><Y percentage=\"90\"/></Translation></Portrait>"
                           "  <Landscape visible=\"false\"/>"
                           "  <Default><Translation><X percentage=\"50\"/></Translation></Default>"
                           "</Object></Layout>";
} // namespace

TEST(ViewLayout, ViewIsLaidOutWhenMadeAndAgainOnEveryScreenSizeItsMediatorHears)
{
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    Robotlegs::MediatorMap mediatorMap;
    mediatorMap.MapView<PanelView, PanelMediator>();
    CSceneObjectLayouts layouts;
    XmlText file(LAYOUT);
    ASSERT_TRUE(CSceneObjectLayoutsLoader::ParseLayouts(&layouts, file.Root()));

    Robotlegs::MediatedView<PanelView> panel(locator, mediatorMap, &layouts, Math::CVector2i(320, 480));
    CSceneObject* bar = panel.GetView()->Bar();
    // 320 x 480 is portrait: x is 50% of 320 = 160 and y is 90% of 480 = 432.
    EXPECT_FLOAT_EQ(bar->GetTransformation().translation.x, 160.0f);
    EXPECT_FLOAT_EQ(bar->GetTransformation().translation.y, 432.0f);

    dispatcher.DispatchEvent(GenericSwitcher::ScreenSizeChangedEvent(Math::CVector2i(480, 320)));
    EXPECT_EQ(bar->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    EXPECT_FLOAT_EQ(bar->GetTransformation().translation.x, 240.0f);
    // No y share in landscape: the authored y comes back.
    EXPECT_FLOAT_EQ(bar->GetTransformation().translation.y, 0.0f);

    dispatcher.DispatchEvent(GenericSwitcher::ScreenSizeChangedEvent(Math::CVector2i(300, 500)));
    // Portrait again, so the hiding done for landscape has to be undone.
    EXPECT_EQ(bar->GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    EXPECT_FLOAT_EQ(bar->GetTransformation().translation.x, 150.0f);
    EXPECT_FLOAT_EQ(bar->GetTransformation().translation.y, 450.0f);
}

TEST(ViewLayout, ViewWithoutLayoutsKeepsItsPlacement)
{
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediatorMap;
    PanelView view(locator, mediatorMap, nullptr, Math::CVector2i(320, 480));
    view.ScreenSizeChanged(Math::CVector2i(480, 320));
    EXPECT_EQ(view.Bar()->GetTransformation().translation.x, 5.0f);
}
