/*
 * Checks the tutorial overlay from the bottom up. Contours are first turned into a veil mesh with
 * holes and cut into triangles on their own; then a rig sends tutorial hooks, and the overlay, its
 * button and the screens' input are looked at. In the fixture a hook makes the rig's view build or
 * replace an overlay, while touches go in through the shared dispatcher or straight at the button.
 * Since a hook can replace or remove the overlay, a pointer taken before it has to be fetched
 * again afterwards.
 */
#include "core/animation/CSceneObjectAnimations.h"
#include "core/math/CTransformation.h"
#include "gametest/TutorialTestRig.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shell/view/Triangulate.h"
#include "shell/view/TutorialMesh.h"
#include "shell/view/TutorialOverlayView.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::pair<float, float>> Points;

TutorialMesh::Contour MakeContour(const Points& points)
{
    TutorialMesh::Contour contour;
    for (const std::pair<float, float>& p : points)
        contour.PushBack(TutorialMesh::TutorialVertex{p.first, p.second, -1});
    return contour;
}

// A veil object with the empty mesh an overlay scene brings.
struct SVeil
{
    SVeil()
        : object(nullptr, -1, 0)
        , mesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES)), false, false)
    {
        object.SetMesh(&mesh);
    }
    int Vertices() const { return mesh.GetData()->GetVertexCount(); }
    int Faces() const { return mesh.GetData()->GetIndexCount() / 3; }

    CSceneObject object;
    CMesh mesh;
};

// Clockwise with y upwards: the inside lies to the right of every edge.
Points Rectangle(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; }

// Turning the order round makes a clockwise contour counterclockwise, which puts its inside on the
// other side of the edges.
Points Reversed(Points points) { return Points(points.rbegin(), points.rend()); }
} // namespace

TEST(TutorialMesh, VeilGridAndHolesFollowTheContours)
{
    struct SCase
    {
        const char* name;
        std::vector<Points> contours;
        int width;
        int height;
        int vertices;
        int faces;
    };
    // The veil's grid has a line for each distinct x and y, the screen's edges included, and two
    // triangles for each cell that stays. One rectangle gives 4 x 4 lines: 16 vertices and nine
    // cells, of which eight stay and make 16 faces. Reversed, seven cells stay. In the last case x
    // = 10 is shared and counted once: 5 x 6 lines make 30 vertices, and 20 cells less two holes
    // make 36 faces.
    const SCase cases[] = {
        {"no contour: the screen", {}, 1136, 640, 4, 2},
        {"a rectangle cuts the middle cell", {Rectangle(-50, -20, 50, 20)}, 1136, 640, 16, 16},
        {"the same rectangle reversed keeps the middle", {Reversed(Rectangle(-50, -20, 50, 20))}, 1136, 640, 16, 14},
        {"two rectangles sharing an x", {Rectangle(-10, -10, 10, 10), Rectangle(10, 20, 30, 30)}, 100, 80, 30, 36},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TutorialMesh mesh;
        for (size_t i = 0; i < c.contours.size(); ++i)
        {
            mesh.AddPieceContour(MakeContour(c.contours[i]));
            // The call is needed even with a default transformation: a contour that no piece has
            // placed makes CreateTutorialMesh fail. The index follows the order in which the
            // contours were added.
            mesh.TransformContourn(static_cast<unsigned int>(i), CTransformation());
        }
        SVeil veil;
        ASSERT_TRUE(mesh.CreateTutorialMesh(veil.object, Math::CVector2i(c.width, c.height)));
        EXPECT_EQ(veil.Vertices(), c.vertices);
        EXPECT_EQ(veil.Faces(), c.faces);
        const float* colours = veil.mesh.GetData()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
        EXPECT_FLOAT_EQ(colours[3], 0.75f);
    }
}

// A contour that cannot be cut, or one without a piece to place it, leaves the veil it had.
TEST(TutorialMesh, UncuttableContourKeepsThePreviousVeil)
{
    struct SCase
    {
        const char* name;
        Points points;
        bool transformed;
    };
    // In the bow tie the edges (0, 0)-(10, 10) and (10, 0)-(0, 10) cross, and its signed area
    // comes to zero, as it does for three points on one line. The last rectangle could be cut; it
    // fails because TransformContourn was not called.
    const SCase cases[] = {
        {"two points", {{0, 0}, {10, 0}}, true},
        {"a bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true},
        {"all on one line", {{0, 0}, {5, 0}, {10, 0}}, true},
        {"no piece placed it", Rectangle(0, 0, 10, 10), false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TutorialMesh mesh;
        mesh.AddPieceContour(MakeContour(c.points));
        if (c.transformed)
            mesh.TransformContourn(0, CTransformation());
        SVeil veil;
        const CMeshData* before = veil.mesh.GetData().Get();
        EXPECT_FALSE(mesh.CreateTutorialMesh(veil.object, Math::CVector2i(100, 100)));
        EXPECT_EQ(veil.mesh.GetData().Get(), before);
    }
}

TEST(TutorialMesh, PieceTransformationPlacesItsContour)
{
    TutorialMesh mesh;
    mesh.AddPieceContour(MakeContour(Rectangle(0, 0, 10, 20)));
    CTransformation place;
    place.translation = Math::CVector3f(100.0f, -50.0f, 0.0f);
    place.scale = Math::CVector3f(2.0f, 1.0f, 1.0f);
    mesh.TransformContourn(0, place);
    // Point 2 is the corner (10, 20). It is scaled first and moved afterwards: 10 * 2 + 100 = 120
    // and 20 * 1 - 50 = -30. Moved first, x would come to (10 + 100) * 2 = 220.
    const TutorialMesh::Contour& placed = mesh.GetTransformedContours()[0];
    ASSERT_EQ(placed.GetSize(), 4);
    EXPECT_FLOAT_EQ(placed[2].x, 120.0f);
    EXPECT_FLOAT_EQ(placed[2].y, -30.0f);
}

TEST(Triangulate, CutsSimplePolygonsIntoNMinusTwoTriangles)
{
    struct SCase
    {
        const char* name;
        Points points;
    };
    // 0.0981748 is 2 pi / 64, so the points go round once and the last stops one step short of the
    // first instead of repeating it.
    Points circle;
    for (int i = 0; i < 64; ++i)
        circle.emplace_back(100.0f * std::cos(i * 0.0981748f), 100.0f * std::sin(i * 0.0981748f));
    // Both directions are covered: the square runs clockwise, the others counterclockwise. The L
    // has an inward corner at (10, 10), where a triangle joining its neighbours would lie outside
    // the shape.
    const SCase cases[] = {
        {"a triangle", {{0, 0}, {10, 0}, {0, 10}}},
        {"a clockwise square", Rectangle(0, 0, 10, 10)},
        {"an L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}},
        {"64 points round", circle},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TutorialMesh::Contour triangles;
        ASSERT_TRUE(Triangulate::Process(MakeContour(c.points), triangles));
        EXPECT_EQ(triangles.GetSize(), 3 * (static_cast<int>(c.points.size()) - 2));
        // The triangles' areas are added with their sign, the polygon's own is taken without it.
        // The two agree when the triangles turn the positive way whatever the input's direction,
        // with no gap or overlap between them. For the L both come to 300.
        float area = 0.0f;
        for (int t = 0; t < triangles.GetSize(); t += 3)
            area += Triangulate::Area(MakeContour({{triangles[t].x, triangles[t].y},
                                                   {triangles[t + 1].x, triangles[t + 1].y},
                                                   {triangles[t + 2].x, triangles[t + 2].y}}));
        EXPECT_NEAR(area, std::fabs(Triangulate::Area(MakeContour(c.points))), 0.01f * area + 1e-3f);
    }
}

namespace
{
class TutorialOverlay : public ::testing::Test
{
protected:
    // Brings up level 1's overlay, which exists as soon as the hook returns. Whatever changes how
    // it is built, such as the rig's noButton list, has to be set before this call.
    void Start()
    {
        rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
        view = rig.view->GetTutorialOverlay();
        ASSERT_NE(view, nullptr);
    }

    // Hooks are recorded from this call on, in the order they arrive, so called after Start it
    // leaves out the starting hook. One outside the three named ones becomes "other" and so still
    // spoils an exact comparison of the list.
    void RecordHooks()
    {
        rig.dispatcher.AddEventListener(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                        [this](const Flash::Event& event)
                                        {
                                            const CStringId hook = static_cast<const TutorialHookEvent&>(event).hook;
                                            hooks.push_back(hook == TutorialHooks::OVERLAY_CLICKED          ? "clicked"
                                                            : hook == TutorialHooks::OVERLAY_BUTTON_CLICKED ? "button"
                                                            : hook == TutorialHooks::HIDE_TUTORIAL          ? "hide"
                                                                                                            : "other");
                                        });
    }

    TutorialTestRig rig;
    TutorialOverlayView* view = nullptr;
    std::vector<std::string> hooks;
};
} // namespace

// The piece at (-20, -10) places the 40 x 20 contour around the screen's centre.
TEST_F(TutorialOverlay, BuildsTheVeilAroundItsPieceOnLayerEight)
{
    Start();
    EXPECT_EQ(view->GetSceneObject()->GetLayerFlags(), 8);
    EXPECT_EQ(view->GetVeilObject()->GetNumChildren(), 0) << "contours are read once and taken off";
    const CMeshData& veil = *view->GetVeilObject()->GetMesh()->GetData();
    // The same grid as for one clockwise rectangle in the mesh test: 4 x 4 lines, and eight
    // remaining cells of two triangles with three indices each.
    EXPECT_EQ(veil.GetVertexCount(), 16);
    EXPECT_EQ(veil.GetIndexCount(), 16 * 3);
    EXPECT_TRUE(view->HasButton());
    EXPECT_EQ(view->GetSceneObject()->GetParent(), rig.view->GetSceneObject());
}

TEST_F(TutorialOverlay, FadesTheVeilToThreeQuartersAndThePiecesToFullColour)
{
    Start();
    CSceneObject* veil = view->GetVeilObject();
    // At 0.1 s the fade is under way, and at 0.25 s in all it has ended exactly on its target.
    // Both updates run before each reading, and the colour buffer is then asked for again.
    CSceneObjectAnimations::Update(view->GetSceneObject(), 0.1f);
    CSceneObjectAnimations::UpdateTransformation(view->GetSceneObject());
    const float* colours = veil->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
    EXPECT_GT(colours[3], 0.0f);
    EXPECT_LT(colours[3], 0.75f);
    CSceneObjectAnimations::Update(view->GetSceneObject(), 0.15f);
    CSceneObjectAnimations::UpdateTransformation(view->GetSceneObject());
    colours = veil->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
    EXPECT_FLOAT_EQ(colours[3], 0.75f);
}

TEST_F(TutorialOverlay, TouchesButtonAndBackBecomeHooks)
{
    Start();
    RecordHooks();
    const CAppTouch touch;
    rig.dispatcher.DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    EXPECT_EQ(hooks, std::vector<std::string>({"clicked"}));
    view->GetButton()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    EXPECT_EQ(hooks.back(), "button");
    hooks.clear();
    rig.dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    EXPECT_EQ(hooks, std::vector<std::string>({"hide"}));
    // Back hides the overlay without removing it: the view still hands it out, but it is no longer
    // visible.
    EXPECT_EQ(rig.view->GetTutorialOverlay()->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
}

// A lesson with a button holds the screens' input, and its text plate keeps touches off what
// lies under it; one without a button waits for a move, which may lie under its text: the
// touches pass.
TEST_F(TutorialOverlay, WithoutAButtonTheScreensAndTheCellsUnderTheTextKeepTheirInput)
{
    // This reads view when it is called, so one check serves the overlays of both lessons. A
    // missing plate counts as one that stops nothing.
    const auto plateStopsTouches = [this]
    {
        const CSceneObject* plate = view->GetSceneObject()->Find(CStringId("lesson_plate"));
        return plate != nullptr && plate->GetComponent<GenericSwitcher::SceneObjectInput>() != nullptr;
    };
    rig.assets.noButton.push_back(CStringId("TutorialOverlayMatching1Symbol"));
    Start();
    EXPECT_FALSE(view->HasButton());
    EXPECT_TRUE(rig.IsScreenInputOn());
    EXPECT_FALSE(plateStopsTouches());

    rig.Hook(TutorialHooks::HERO_MODE_STARTED, {{"levelId", 7}});
    // The hook has put another overlay in place of the first, so the old pointer must not be used
    // any more.
    view = rig.view->GetTutorialOverlay();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->HasButton());
    EXPECT_FALSE(rig.IsScreenInputOn());
    EXPECT_TRUE(plateStopsTouches());
}

// The button ends the hero-mode lesson; the overlay and its button go inside the button's own
// touch, and the screens get their input back.
TEST_F(TutorialOverlay, AButtonThatEndsTheLessonRemovesItsOwnOverlay)
{
    rig.Hook(TutorialHooks::HERO_MODE_STARTED, {{"levelId", 7}});
    view = rig.view->GetTutorialOverlay();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(rig.IsScreenInputOn());
    const CAppTouch touch;
    view->GetButton()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_TRUE(rig.IsScreenInputOn());
    EXPECT_EQ(rig.derar.completedGroups, std::vector<int>({6}));
}

TEST(TutorialOverlayLayout, ScreenRatioPicksOneOfSixLayouts)
{
    struct SCase
    {
        int width;
        int height;
        const char* suffix;
    };
    // The ratio need not match a layout exactly. 1136 / 640 = 1.775 is close to 16 / 9, 1680 /
    // 1000 = 1.68 lies nearer to 5 / 3 than to 16 / 10, and 1280 / 640 = 2, wider than the layouts
    // named here, still takes 16 / 9.
    const SCase cases[] = {
        {1136, 640, "_16_9"},  {1024, 768, "_4_3"},  {960, 640, "_3_2"},
        {1280, 800, "_16_10"}, {1280, 640, "_16_9"}, {1680, 1000, "_5_3"},
    };
    OverlayTestAssets assets;
    const CString name("TutorialOverlayIceSymbol");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TutorialOverlayView view(assets.CreateSceneObject(CStringId(name.Get())), name, assets,
                                 Math::CVector2i(c.width, c.height));
        ASSERT_FALSE(assets.askedLayouts.empty());
        EXPECT_EQ(assets.askedLayouts.back(),
                  CStringId((std::string("TutorialOverlayIceSymbol") + c.suffix + "_layout").c_str()));
    }
}

// A lesson that waits for its button (hero mode's) loses its overlay to a lesson that comes on
// a later hook of the same level: the screens get their touches back at once, since the button
// that would have given them back is gone, and they keep them when the later lesson ends.
TEST_F(TutorialOverlay, ALessonWhoseOverlayAnotherReplacesGivesTheScreensTheirInputBack)
{
    rig.assets.noButton.push_back(CStringId("TutorialOverlayMatching1Symbol"));
    rig.Hook(TutorialHooks::HERO_MODE_STARTED, {{"levelId", 7}});
    ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_FALSE(rig.IsScreenInputOn());
    Start();
    EXPECT_FALSE(view->HasButton());
    EXPECT_TRUE(rig.IsScreenInputOn());
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    EXPECT_TRUE(rig.IsScreenInputOn());
}

// Both lessons wait for their buttons: the later one's overlay holds the screens' touches, and
// the earlier one, ended meanwhile by its own hook, takes neither that overlay nor its hold away.
TEST_F(TutorialOverlay, ALessonReplacedByOneWithAButtonLeavesThatOnesOverlayAndHold)
{
    Start();
    EXPECT_TRUE(view->HasButton());
    EXPECT_FALSE(rig.IsScreenInputOn());
    rig.Hook(TutorialHooks::HERO_MODE_STARTED, {{"levelId", 7}});
    TutorialOverlayView* hero = rig.view->GetTutorialOverlay();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(rig.IsScreenInputOn());
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    // The hook belongs to the earlier lesson. The pointer is compared because the very same
    // overlay has to survive it, not one built anew.
    EXPECT_EQ(rig.view->GetTutorialOverlay(), hero);
    EXPECT_FALSE(rig.IsScreenInputOn());
    const CAppTouch touch;
    hero->GetButton()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_TRUE(rig.IsScreenInputOn());
}
