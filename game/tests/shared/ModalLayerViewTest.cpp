#include "shared/view/ModalLayerView.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "shared/view/DialogView.h"
#include "shared/view/IModalLayerView.h"
#include "shared/view/ModalView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class CStill : public ITransformationAnimation
{
public:
    void ApplyTransformation(CTransformation&, float, float) override {}
    float GetLength() const override { return 0.5f; }
};

// A dialog that counts its appearances and reports its destruction.
class CountingDialog : public DialogView
{
public:
    CountingDialog(Robotlegs::ServiceLocator& locator, CSceneObject& object, CSceneObject* parent, bool* destroyed)
        : DialogView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(object)), parent, false, true,
                     LOCATION_CENTRE)
        , destroyed(destroyed)
    {
    }
    ~CountingDialog() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    void OnAddedToStage() override
    {
        ++appearances;
        DialogView::OnAddedToStage();
    }

    int appearances = 0;
    bool* destroyed;
};

class Host : public IModalLayerView
{
public:
    Host(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator)
        : IModalLayerView(locator, coordinator, ModalLayerView::SCREEN_LAYER)
    {
    }
    void OnFirstModalViewAdded(const Flash::Event&) override { calls.push_back("first"); }
    void OnAllModalViewsRemoved(const Flash::Event&) override { calls.push_back("all removed"); }

    std::vector<std::string> calls;
};

class ModalLayer : public ::testing::Test
{
protected:
    ModalLayer() : root(nullptr, -1, 0)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        host = std::make_unique<Host>(locator, coordinator);
    }
    ~ModalLayer() override
    {
        host.reset();
        for (CSceneObject* object : objects)
        {
            object->RemoveFromParent();
            delete object;
        }
    }

    // A dialog on a scene of its own, with 0.5 s slide tracks when asked.
    CountingDialog* Make(bool tracks = true, bool* destroyed = nullptr)
    {
        CSceneObject* object = new CSceneObject(nullptr, -1, 0);
        objects.push_back(object);
        if (tracks)
        {
            for (const CStringId* name : {&DialogView::SLIDE_IN, &DialogView::SLIDE_OUT})
                CSceneObjectAnimations::AddAnimation(object, *name, new CStill())->clock.loopCount = 0;
        }
        return new CountingDialog(locator, *object, &root, destroyed);
    }
    ModalLayerView::ModalViewEntry Entry(ModalView* view)
    {
        return ModalLayerView::ModalViewEntry(new Robotlegs::MediatedView<ModalView>(locator, mediators, view));
    }
    static bool Visible(const ModalView& view)
    {
        return view.GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }
    // Plays the slides to their end and lets the layer free what closed.
    void Frames(int count = 6)
    {
        for (int i = 0; i < count; ++i)
        {
            timer.Advance(0.125f);
            CSceneObjectAnimations::Update(&root, 0.125f);
            Layer().Update(timer);
        }
    }
    ModalLayerView& Layer() { return host->GetModalLayerView(); }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    CSceneObject root;
    std::vector<CSceneObject*> objects;
    std::unique_ptr<Host> host;
    CTimer timer;
};
} // namespace

TEST_F(ModalLayer, QueuedDialogWaitsHiddenUntilTheOneShownCloses)
{
    CountingDialog* a = Make();
    CountingDialog* b = Make();
    host->AddModalView(Entry(a));
    host->AddModalView(Entry(b));
    EXPECT_TRUE(Visible(*a));
    EXPECT_FALSE(Visible(*b));
    EXPECT_EQ(a, Layer().GetTopModalView());

    a->Close();
    EXPECT_TRUE(a->IsClosing());
    Frames();
    EXPECT_TRUE(Visible(*b));
    EXPECT_EQ(1, b->appearances);
    EXPECT_EQ(b, Layer().GetTopModalView());
}

TEST_F(ModalLayer, DialogAddedToFrontShowsAtOnceAndTheOneBelowComesBack)
{
    CountingDialog* a = Make();
    CountingDialog* b = Make();
    host->AddModalView(Entry(a));
    host->AddModalViewToFront(Entry(b));
    EXPECT_FALSE(Visible(*a));
    EXPECT_TRUE(Visible(*b));

    b->Close();
    Frames();
    EXPECT_TRUE(Visible(*a));
    EXPECT_EQ(2, a->appearances);
}

TEST_F(ModalLayer, CoordinatorTellsTheFirstOpeningAndTheLastClosingOnce)
{
    CountingDialog* a = Make();
    CountingDialog* b = Make();
    host->AddModalView(Entry(a));
    host->AddModalView(Entry(b));
    EXPECT_EQ(std::vector<std::string>({"first"}), host->calls);

    a->Close();
    Frames();
    EXPECT_EQ(std::vector<std::string>({"first"}), host->calls);
    b->Close();
    Frames();
    EXPECT_EQ(std::vector<std::string>({"first", "all removed"}), host->calls);
    EXPECT_FALSE(coordinator.HasModalViews());
}

TEST_F(ModalLayer, ClosedDialogStaysWholeUntilTheNextUpdate)
{
    bool destroyed = false;
    CountingDialog* a = Make(false, &destroyed);
    {
        const LogCapture quiet;
        host->AddModalView(Entry(a));
        // Without a slide-out track the dialog closes at once instead of staying open.
        a->Close();
    }
    EXPECT_TRUE(a->IsClosed());
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(Layer().HasModalViews());
    EXPECT_EQ(nullptr, Layer().GetTopModalView());

    Layer().Update(timer);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(Layer().HasModalViews());
}

TEST_F(ModalLayer, BackButtonClosesOnlyTheTopDialogAndCloseHappensOnce)
{
    bool aDestroyed = false;
    CountingDialog* a = Make(true, &aDestroyed);
    CountingDialog* b = Make();
    int closedEvents = 0;
    dispatcher.AddEventListener(ModalViewEvent::CLOSED, [&closedEvents](const Flash::Event&) { ++closedEvents; });
    host->AddModalView(Entry(a));
    host->AddModalView(Entry(b));

    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    a->Close();
    Frames();
    EXPECT_EQ(1, closedEvents);
    EXPECT_TRUE(aDestroyed);
    EXPECT_FALSE(b->IsClosed());
    EXPECT_EQ(b, Layer().GetTopModalView());
}
