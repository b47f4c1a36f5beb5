/*
 * Checks how a view is paired with the mediator mapped to its class, from creation to removal, and
 * how events travel from the dispatcher through the mediator to the view. The mediator is made
 * first, then the view, which is handed over before the mediator registers; destruction runs the
 * other way round. Views and mediators write to one shared journal, so the order across several
 * objects can be compared as a list. The last test does without mediators and checks how plain
 * views link their scene objects.
 */
#include "robotlegs/MediatedView.h"

#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/Mediator.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "robotlegs/View.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> journal;

class ScoreEvent : public Flash::Event
{
public:
    static constexpr CStringId SCORE_CHANGED{"ScoreEvent::SCORE_CHANGED"};
    explicit ScoreEvent(int score) : Flash::Event(SCORE_CHANGED), score(score) {}
    int score;
};

class ScoreView : public Robotlegs::View
{
public:
    // The locator and the map are unused, but the holder is given the same three arguments and
    // makes the view from them. The null layouts mean that size changes move nothing.
    ScoreView(Robotlegs::ServiceLocator&, Robotlegs::MediatorMap&, const char* name)
        : Robotlegs::View(SP<ManagedSceneObject>(new EmptyManagedSceneObject()), nullptr, Math::CVector2i(320, 480))
        , name(name)
    {
        journal.push_back(std::string("view ") + name);
    }
    ~ScoreView() override { journal.push_back(std::string("~view ") + name); }

    void ScreenSizeChanged(const Math::CVector2i& size) override
    {
        journal.push_back(std::string(name) + " size " + std::to_string(size.x));
        Robotlegs::View::ScreenSizeChanged(size);
    }
    void BackButtonPressed(const Flash::Event&) override { journal.push_back(std::string(name) + " back"); }
    void ShowScore(int score) { journal.push_back(std::string(name) + " shows " + std::to_string(score)); }

    // The text is not copied, so it must outlive the view, whose destructor still uses it. String
    // literals do.
    const char* name;
};

// Behaves like its base; as a type of its own it can be mapped to a different mediator.
class SettingsDialogView : public ScoreView
{
public:
    using ScoreView::ScoreView;
};

class ScoreViewMediator : public Robotlegs::Mediator
{
public:
    explicit ScoreViewMediator(Robotlegs::ServiceLocator& locator, bool ignoreScreenSize = false)
        : Robotlegs::Mediator(locator, ignoreScreenSize), scoreView(nullptr)
    {
        journal.push_back("mediator");
    }
    ~ScoreViewMediator() override { journal.push_back("~mediator"); }

    void OnSetDerivedView(Robotlegs::View* newView) override
    {
        // Unchecked cast: this mediator may be mapped only to ScoreView or a class derived from
        // it.
        scoreView = static_cast<ScoreView*>(newView);
        journal.push_back("set view");
    }
    void OnRegister() override
    {
        journal.push_back("register");
        // The view has been set by the time this runs, so the listener can use it without a check.
        // Nothing here takes the listener back, not even OnRemove; the base class does that when
        // the mediator is removed.
        AddContextListener(ScoreEvent::SCORE_CHANGED, [this](const Flash::Event& event)
                           { scoreView->ShowScore(static_cast<const ScoreEvent&>(event).score); });
    }
    void OnRemove() override { journal.push_back("remove"); }

    ScoreView* scoreView;
};

class FixedSizeMediator : public ScoreViewMediator
{
public:
    explicit FixedSizeMediator(Robotlegs::ServiceLocator& locator) : ScoreViewMediator(locator, true) {}
};

class DialogMediator : public ScoreViewMediator
{
public:
    using ScoreViewMediator::ScoreViewMediator;
    // Replaces the handling that would pass the press on to the view, so a dialog's view writes no
    // "back" line.
    void OnBackButtonPressed(const Flash::Event&) override { journal.push_back("dialog closes"); }
};

class MediatedViewTest : public ::testing::Test
{
protected:
    MediatedViewTest()
    {
        // Destructors of the previous test's objects write after its last check, so their lines
        // must go before a new test begins.
        journal.clear();
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    }

    void Back() { dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON)); }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediatorMap;
};
} // namespace

TEST_F(MediatedViewTest, PairIsMadeAndUnmadeInOrderWithItsListenersTakenBack)
{
    mediatorMap.MapView<ScoreView, ScoreViewMediator>();
    {
        Robotlegs::MediatedView<ScoreView> score(locator, mediatorMap, "score");
        EXPECT_EQ(journal, (std::vector<std::string>{"mediator", "view score", "set view", "register"}));
        EXPECT_TRUE(dispatcher.HasEventListener(ScoreEvent::SCORE_CHANGED));
        dispatcher.DispatchEvent(ScoreEvent(40));
        EXPECT_EQ(journal.back(), "score shows 40");
        // Leaves only the lines written while the pair is being destroyed for the next comparison.
        journal.clear();
    }
    // Removal comes while the view still exists, and the view goes before the mediator that points
    // to it.
    EXPECT_EQ(journal, (std::vector<std::string>{"remove", "~view score", "~mediator"}));
    // Covers the button and screen size events too, although this mediator adds a listener only
    // for the score itself.
    for (const CStringId& type :
         {ScoreEvent::SCORE_CHANGED, Flash::ButtonPressedEvent::BACK_BUTTON, Flash::ButtonPressedEvent::MENU_BUTTON,
          GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED})
        EXPECT_FALSE(dispatcher.HasEventListener(type));
}

TEST_F(MediatedViewTest, BackButtonReachesEveryViewInTheOrderTheirMediatorsWereMade)
{
    mediatorMap.MapView<ScoreView, ScoreViewMediator>();
    mediatorMap.MapView<SettingsDialogView, DialogMediator>();
    Robotlegs::MediatedView<ScoreView> first(locator, mediatorMap, "first");
    // Made between two views of the other class, so that an order by class would differ from the
    // order of creation.
    Robotlegs::MediatedView<SettingsDialogView> dialog(locator, mediatorMap, "dialog");
    Robotlegs::MediatedView<ScoreView> second(locator, mediatorMap, "second");
    journal.clear();

    Back();
    EXPECT_EQ(journal, (std::vector<std::string>{"first back", "dialog closes", "second back"}));
}

TEST_F(MediatedViewTest, ScreenSizeChangesReachViewsUnlessTheMediatorIgnoresThem)
{
    mediatorMap.MapView<ScoreView, ScoreViewMediator>();
    mediatorMap.MapView<SettingsDialogView, FixedSizeMediator>();
    Robotlegs::MediatedView<ScoreView> score(locator, mediatorMap, "score");
    Robotlegs::MediatedView<SettingsDialogView> dialog(locator, mediatorMap, "dialog");
    journal.clear();

    dispatcher.DispatchEvent(GenericSwitcher::ScreenSizeChangedEvent(Math::CVector2i(1024, 768)));
    // Only the width is written. The dialog has no line because its mediator was constructed with
    // the ignore flag set.
    EXPECT_EQ(journal, std::vector<std::string>{"score size 1024"});
}

TEST_F(MediatedViewTest, MediatorWithoutAViewOrAfterRemoveHearsNothing)
{
    // Made by hand, without a map or a holder, so it exists with no view at all. The events below
    // must then reach nobody, leaving just the constructor's line.
    ScoreViewMediator lonely(locator);
    Back();
    dispatcher.DispatchEvent(GenericSwitcher::ScreenSizeChangedEvent(Math::CVector2i(10, 10)));
    EXPECT_EQ(journal, std::vector<std::string>{"mediator"});

    ScoreView view(locator, mediatorMap, "view");
    lonely.SetView(&view);
    // The view is still alive here, so silence after this call shows that the mediator stopped
    // listening.
    lonely.Remove();
    journal.clear();
    Back();
    EXPECT_TRUE(journal.empty());
}

TEST_F(MediatedViewTest, LaterMappingOfAViewClassWins)
{
    mediatorMap.MapView<ScoreView, ScoreViewMediator>();
    mediatorMap.MapView<ScoreView, DialogMediator>();
    Robotlegs::MediatedView<ScoreView> score(locator, mediatorMap, "score");
    // DialogMediator derives from the mediator mapped first, so only a cast to the derived class
    // can tell the two apart.
    EXPECT_NE(dynamic_cast<DialogMediator*>(score.GetMediator()), nullptr);
}

TEST_F(MediatedViewTest, DerivedViewHandedOutAsItsBaseKeepsItsOwnMediator)
{
    mediatorMap.MapView<ScoreView, ScoreViewMediator>();
    mediatorMap.MapView<SettingsDialogView, DialogMediator>();
    // The holder is typed for ScoreView but receives a SettingsDialogView. The mediator has to
    // follow from the object's own class, as the holder's type would lead to ScoreViewMediator.
    SP<Robotlegs::MediatedView<ScoreView>> dialog =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ScoreView>(
            locator, mediatorMap, new SettingsDialogView(locator, mediatorMap, "dialog"));
    ASSERT_NE(dialog->GetMediator(), nullptr);
    EXPECT_NE(dynamic_cast<DialogMediator*>(dialog->GetMediator()), nullptr);
    EXPECT_EQ(dialog->GetMediator()->GetView(), dialog->GetView());

    // Drops the last reference, which destroys the view and its mediator before the next line
    // runs.
    dialog = SP<Robotlegs::MediatedView<ScoreView>>();
    EXPECT_EQ(journal.back(), "~mediator");
    EXPECT_FALSE(dispatcher.HasEventListener(Flash::ButtonPressedEvent::BACK_BUTTON));
}

TEST_F(MediatedViewTest, UnmappedViewIsLoggedAndCarriesNoMediator)
{
    // Set up before the view is made, because the missing mapping is reported during construction.
    LogCapture log(CLog::LEVEL_ERROR);
    Robotlegs::MediatedView<ScoreView> score(locator, mediatorMap, "score");
    EXPECT_EQ(score.GetMediator(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(View, ChildViewsHangTheirSceneObjectsUnderTheParentsAndPlacementIsMarkedChanged)
{
    Robotlegs::View parent(SP<ManagedSceneObject>(new EmptyManagedSceneObject()), nullptr, Math::CVector2i(320, 480));
    // Declared before the child view that wraps it, so it is destroyed after that view.
    CSceneObject loose(nullptr, -1, 0);
    Robotlegs::View child(SP<ManagedSceneObject>(new ManagedSceneObject(loose)), nullptr, Math::CVector2i(320, 480));

    parent.AddChild(child);
    ASSERT_EQ(parent.GetSceneObject()->GetNumChildren(), 1);
    EXPECT_EQ(parent.GetSceneObject()->GetChild(0), &loose);
    // This is the -1 that AddChild passes along with the object.
    EXPECT_EQ(loose.GetParentBoneIndex(), -1);

    // Cleared by hand so that the mark seen below can only come from GetPosition.
    loose.GetTransformation().changed = false;
    child.GetPosition().translation.x = 12;
    EXPECT_TRUE(loose.GetTransformation().changed);
    EXPECT_EQ(child.GetManagedSceneObject()->Get(), &loose);
    EXPECT_EQ(child.GetSceneObjectLayouts(), nullptr);

    parent.RemoveChild(child);
    EXPECT_EQ(loose.GetParent(), nullptr);
    EXPECT_EQ(parent.GetSceneObject()->GetNumChildren(), 0);
}
