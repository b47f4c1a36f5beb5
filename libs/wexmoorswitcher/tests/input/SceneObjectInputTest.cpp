/*
 * Sends made-up touches at overlapping quads and checks which input receives which event. Every
 * button logs its name and event into the fixture's log, and a touch goes through the input
 * manager, which picks the receiver from the scene tree. The tests vary what that choice depends
 * on: layers, depth, visibility, the current hierarchy root, disabled inputs and required layers.
 * The manager has to be set before any button is made, since inputs register with it when they are
 * created.
 */
#include "genericswitcher/input/SceneObjectInput.h"

#include "core/scene/CSceneObject.h"
#include "coretest/SceneFixtures.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/input/SceneObjectInputUtil.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
CAppTouch MakeTouch(int phase, float x, float y)
{
    CAppTouch touch;
    touch.identifier = 1;
    touch.phase = phase;
    touch.position = Math::CVector2f(x, y);
    return touch;
}

// A named button: a quad over (x0, 0)-(x0 + 100, 100) at depth z, with an input that logs
// "NAME EVENT".
struct SButton
{
    // The listeners keep a reference to the log but their own copies of name and label. The log
    // therefore has to outlive the button, while the strings passed in need not.
    SButton(CSceneObject* parent, std::string name, float x0, float z, std::vector<std::string>& log)
        : object(parent, -1, 0), mesh(MakeQuadData(x0, 0, x0 + 100, 100, z), false, false)
    {
        object.SetMesh(&mesh);
        input = new SceneObjectInput(&object, false);
        object.SetComponent(input);
        for (const CStringId* type : {&Flash::TouchEvent::DOWN, &Flash::TouchEvent::UP, &Flash::TouchEvent::MOVE_INSIDE,
                                      &Flash::TouchEvent::MOVE_OUTSIDE})
        {
            const std::string label = TypeName(*type);
            input->AddEventListener(*type,
                                    [&log, name, label](const Flash::Event&) { log.push_back(name + " " + label); });
        }
    }
    // Tells apart only the four types subscribed above; any other type would also come out as
    // "OUT".
    static std::string TypeName(const CStringId& type)
    {
        if (type == Flash::TouchEvent::DOWN)
            return "DOWN";
        if (type == Flash::TouchEvent::UP)
            return "UP";
        return type == Flash::TouchEvent::MOVE_INSIDE ? "IN" : "OUT";
    }
    CSceneObject object;
    CMesh mesh;
    // A plain pointer for the tests' use; the input is held by the object as its component and is
    // valid no longer than that.
    SceneObjectInput* input;
};

struct InputFixture : ::testing::Test
{
    InputFixture() : root(nullptr, -1, 0), dialog(&root, -1, 0)
    {
        SceneObjectInput::SetSceneObjectInputManager(&manager);
        root.SetLayerFlags(1);
    }
    ~InputFixture() override
    {
        // The buttons go while the log they refer to still exists, as the log is declared after
        // them and would otherwise be destroyed first. The manager is still set at this point, so
        // their inputs can leave it.
        buttons.clear();
        SceneObjectInput::SetSceneObjectInputManager(nullptr);
    }
    // Each button has its own heap allocation, so the returned reference survives later calls that
    // grow the vector. It ends with buttons.clear().
    SButton& Add(CSceneObject* parent, const std::string& name, float x0, float z)
    {
        buttons.emplace_back(new SButton(parent, name, x0, z, log));
        return *buttons.back();
    }
    void Touch(int phase, float x, float y = 50.0f)
    {
        root.Update(false);
        manager.HitSortedSceneObjects(MakeTouch(phase, x, y), &root);
    }
    void Tap(float x)
    {
        Touch(CAppTouch::PHASE_DOWN, x);
        Touch(CAppTouch::PHASE_UP, x);
    }

    SceneObjectInputManager manager;
    CSceneObject root;
    CSceneObject dialog;
    std::vector<std::unique_ptr<SButton>> buttons;
    std::vector<std::string> log;
};
} // namespace

TEST_F(InputFixture, OverlappingButtonsWinByLayerThenDepth)
{
    SButton& low = Add(&root, "low", 0, 5);
    SButton& high = Add(&root, "high", 0, 1);
    SButton& nearer = Add(&root, "nearer", 200, 9);
    Add(&root, "farther", 200, 2);
    low.object.SetLayerFlags(2);
    high.object.SetLayerFlags(4);
    Tap(50);
    Tap(250);
    // At x = 50 the layer decides: high has flags 4 against 2 and wins although its z of 1 is
    // below low's 5. At x = 250 neither button sets flags, so the larger z wins, 9 over 2. The
    // loser gets no event at all.
    EXPECT_EQ(log, (std::vector<std::string>{"high DOWN", "high UP", "nearer DOWN", "nearer UP"}));
    (void)nearer;
}

TEST_F(InputFixture, HiddenOrMaskedInputsAndThoseAfterThemGetNothing)
{
    struct SCase
    {
        const char* what;
        bool hideParent;
        unsigned int disabledLayer;
        bool disableManager;
    } const cases[] = {
        {"hidden ancestor", true, 0, false},
        {"layer outside the mask", false, 1, false},
        {"manager disabled", false, 0, true},
    };
    for (const SCase& c : cases)
    {
        log.clear();
        buttons.clear();
        CSceneObject group(&root, -1, 0);
        SButton& top = Add(&group, "top", 0, 10);
        // Even an always visible button is out of reach when its parent is set to never visible.
        top.object.SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
        Add(&root, "below", 0, 1).object.SetLayerFlags(1);
        if (c.hideParent)
            group.SetVisibility(CSceneObject::VISIBILITY_NEVER);
        // A mask of 0 names no layer, so this call changes nothing in the other two cases.
        manager.DisableLayer(c.disabledLayer);
        if (c.disableManager)
            manager.Disable();
        Tap(50);
        // A hidden top lets the tap through to the button below it. Turning off layer 1 silences
        // both, since top sets no flags of its own and goes with the root's layer, and a disabled
        // manager hands out nothing.
        const bool belowTakes = c.disabledLayer == 0 && !c.disableManager;
        EXPECT_EQ(log, belowTakes ? (std::vector<std::string>{"below DOWN", "below UP"}) : std::vector<std::string>{})
            << c.what;
        // Puts the layers back for the next case. The case that disables the whole manager is last
        // in the table, so no later case depends on it being on again.
        manager.EnableAllLayers();
        buttons.clear();
    }
}

TEST_F(InputFixture, OnlyTheCurrentRootsSubtreeTakesTouchesAndRootsStack)
{
    CSceneObject otherDialog(&root, -1, 0);
    Add(&root, "screen", 0, 50);
    Add(&dialog, "first", 0, 1);
    Add(&otherDialog, "second", 0, 1);
    manager.EnableInputForSceneObjectHierarchyOnly(&dialog);
    Tap(50);
    manager.EnableInputForSceneObjectHierarchyOnly(&otherDialog);
    // Making the current root current again must not push it a second time, or the pops below
    // would need one more step.
    manager.EnableInputForSceneObjectHierarchyOnly(&otherDialog);
    Tap(50);
    // The stack holds only the earlier roots, here dialog; the current root is kept apart from it.
    EXPECT_EQ(manager.GetHierarchyStack().GetSize(), 1);
    manager.PopSceneObjectHierarchy();
    Tap(50);
    manager.PopSceneObjectHierarchy();
    Tap(50);
    // The screen button has z 50 but gets nothing until the second pop leaves no root, when the
    // whole tree takes touches again.
    EXPECT_EQ(log, (std::vector<std::string>{"first DOWN", "first UP", "second DOWN", "second UP", "first DOWN",
                                             "first UP", "screen DOWN", "screen UP"}));
}

TEST_F(InputFixture, RemovingARootFromTheMiddleOfTheStackKeepsTheOthersInOrder)
{
    CSceneObject a(&root, -1, 0), b(&root, -1, 0), c(&root, -1, 0);
    for (CSceneObject* d : {&a, &b, &c, &dialog})
        manager.EnableInputForSceneObjectHierarchyOnly(d);
    // At this point dialog is current and the stack is a, b, c. Since b is not current it is cut
    // out of the middle and dialog stays current.
    manager.PopSceneObjectHierarchyIfCurrentOrRemove(&b);
    ASSERT_EQ(manager.GetHierarchyStack().GetSize(), 2);
    EXPECT_EQ(manager.GetHierarchyStack()[0], &a);
    EXPECT_EQ(manager.GetHierarchyStack()[1], &c);
    // This one is the current root, so the call acts as a pop and c takes its place.
    manager.PopSceneObjectHierarchyIfCurrentOrRemove(&dialog);
    EXPECT_EQ(manager.GetCurrentHierarchyRoot(), &c);
    manager.ClearSceneObjectHierarchyStack();
    EXPECT_EQ(manager.GetCurrentHierarchyRoot(), nullptr);
}

TEST_F(InputFixture, PressThenReleaseOutsideGivesNoUpAndResetsTheButton)
{
    SButton& button = Add(&root, "button", 0, 1);
    Touch(CAppTouch::PHASE_DOWN, 50);
    Touch(CAppTouch::PHASE_MOVED, 150);
    Touch(CAppTouch::PHASE_MOVED, 160);
    Touch(CAppTouch::PHASE_UP, 300);
    // The pressed button still hears of each move outside it, at 150 and at 160, but the release
    // at 300 sends it nothing. The touch is forgotten all the same, as the next two checks show,
    // so the button can be pressed again.
    EXPECT_EQ(log, (std::vector<std::string>{"button DOWN", "button OUT", "button OUT"}));
    EXPECT_EQ(button.input->GetTouchButton().trackedTouch, -1);
    EXPECT_EQ(manager.GetLastHitInputs().GetSize(), 0);
}

TEST_F(InputFixture, DisabledSubtreeAnswersNothingUntilEnabledAgain)
{
    CSceneObject panel(&root, -1, 0);
    Add(&panel, "a", 0, 1);
    Add(&panel, "b", 200, 1);
    SceneObjectInputUtil::DisableSceneObjectInputRecursive(&panel);
    Tap(50);
    Tap(250);
    EXPECT_TRUE(log.empty());
    SceneObjectInputUtil::EnableSceneObjectInputRecursive(&panel);
    Tap(250);
    EXPECT_EQ(log, (std::vector<std::string>{"b DOWN", "b UP"}));
}

TEST_F(InputFixture, DestroyedInputLeavesTheManagerAndNoTouchReachesIt)
{
    Add(&root, "gone", 0, 1);
    // Creating the button was enough to register its input, and destroying it takes the input out
    // again.
    EXPECT_EQ(manager.GetRegisteredInputs().GetSize(), 1);
    buttons.clear();
    EXPECT_EQ(manager.GetRegisteredInputs().GetSize(), 0);
    Tap(50);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputFixture, AnInputNeedingAnotherLayerPassesItsTouchesOnWhileThatLayerIsOff)
{
    SButton& station = Add(&root, "station", 0, 10);
    Add(&root, "map", 0, 1);
    // Required layers are a condition on the input, apart from the object's own layer flags. While
    // layer 4 is off the station is skipped, and the tap reaches the map behind it at z 1.
    station.input->SetRequiredLayers(4);
    manager.DisableLayer(4);
    Tap(50);
    manager.EnableLayer(4);
    Tap(50);
    EXPECT_EQ(log, (std::vector<std::string>{"map DOWN", "map UP", "station DOWN", "station UP"}));
}

// Pressed just before its layer went (a lesson came over the map): the touch that pressed it,
// moving or ending, lets it go as a touch leaving it does, with no click, and is passed on after.
TEST_F(InputFixture, AnInputHeldWhenItsLayerGoesLetsGoWithoutAClick)
{
    for (const int phase : {CAppTouch::PHASE_UP, CAppTouch::PHASE_MOVED})
    {
        SCOPED_TRACE(phase);
        log.clear();
        buttons.clear();
        SButton& station = Add(&root, "station", 0, 10);
        Add(&root, "map", 0, 1);
        station.input->SetRequiredLayers(4);
        Touch(CAppTouch::PHASE_DOWN, 50);
        manager.DisableLayer(4);
        Touch(phase, 50);
        // After a move the finger is still down. This release ends that touch so that the tap
        // below starts a fresh press; it logs nothing, which keeps the expected log equal for both
        // phases.
        if (phase == CAppTouch::PHASE_MOVED)
            Touch(CAppTouch::PHASE_UP, 50);
        EXPECT_FALSE(station.input->GetTouchButton().IsPressed());
        Tap(50);
        EXPECT_EQ(log, (std::vector<std::string>{"station DOWN", "station OUT", "map DOWN", "map UP"}));
        // Both passes share one manager, so the layer must be back on before the station can be
        // pressed in the second.
        manager.EnableLayer(4);
    }
}
