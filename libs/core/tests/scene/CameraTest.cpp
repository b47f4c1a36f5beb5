/*
 * Checks the camera's box culling and the building of its projection matrix. The frustum tests set
 * a projection, call CalcFrustum with a view matrix and then ask about boxes given in world space.
 * The projection tests fill in plain fields, raise the dirty flag and call UpdateProjectionMatrix,
 * which does its work only while that flag is set.
 */
#include "core/math/CAABB3D.h"
#include "core/scene/CCamera.h"
#include "core/scene/CCameraProjection.h"
#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CVector3f;

namespace
{
// A box given by its two corners, and whether the camera should keep it.
struct SBoxCase
{
    CVector3f min;
    CVector3f max;
    bool inside;
};

// Reports the row number on failure, as the rows carry no names.
void ExpectBoxes(const CCamera& camera, const SBoxCase* cases, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const SBoxCase& c = cases[i];
        EXPECT_EQ(camera.BoxInFrustum(CAABB3D(c.min, c.max)), c.inside) << "case " << i;
    }
}
} // namespace

TEST(Frustum, IdentityCameraSeesTheUnitCube)
{
    CCamera camera;
    camera.projection.Identity();
    // The planes are worked out here from the projection and view, so this call must follow each
    // change to either of them.
    camera.CalcFrustum(IdentityMatrix());
    const Math::CPlane& right = camera.frustum.planes[CFrustum::PLANE_RIGHT];
    // The plane reads -x + 1, with its normal pointing into the volume. At x = 0.5 it gives 0.5,
    // inside, and at x = 2 it gives -1, outside.
    EXPECT_EQ(right.a, -1.0f);
    EXPECT_EQ(right.d, 1.0f);
    const SBoxCase cases[] = {
        {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {{2, 2, 2}, {3, 3, 3}, false},
        {{0.9f, 0, 0}, {5, 0.1f, 0.1f}, true}, // straddles the right plane
        {{-3, -3, -3}, {3, 3, 3}, true},       // encloses the whole volume
        {{1.5f, -0.5f, -0.5f}, {2, 0.5f, 0.5f}, false},
        {{-0.5f, -0.5f, -4}, {0.5f, 0.5f, -2}, false}, // beyond the far plane
        {{1, 1, 1}, {1, 1, 1}, true},                  // a corner point lies on the planes
        {{0.8f, 0.8f, 0}, {1.5f, 1.5f, 0}, true},      // overlaps an edge
    };
    ExpectBoxes(camera, cases, sizeof cases / sizeof cases[0]);
}

TEST(Frustum, FreshCameraPassesEveryBox)
{
    CCamera camera;
    // CalcFrustum has not been called, so there are no real planes yet and even a box a million
    // units away must pass.
    const SBoxCase cases[] = {
        {{1e6f, 1e6f, 1e6f}, {2e6f, 2e6f, 2e6f}, true},
        {{-1, -1, -1}, {1, 1, 1}, true},
    };
    ExpectBoxes(camera, cases, sizeof cases / sizeof cases[0]);
}

TEST(Frustum, ViewMatrixMovesTheVolume)
{
    // The camera looks from x = 10: the view moves the world by -10 along x.
    CCamera camera;
    camera.projection.Ortho(-1, 1, -1, 1, -1, 1);
    camera.CalcFrustum(TranslationMatrix(-10, 0, 0));
    // In view space the volume spans -1 to 1, which is 9 to 11 in the world. The first box lands
    // at -0.5 to 0.5, the second at -10.5 to -9.5.
    const SBoxCase cases[] = {
        {{9.5f, -0.5f, -0.5f}, {10.5f, 0.5f, 0.5f}, true},
        {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
    };
    ExpectBoxes(camera, cases, sizeof cases / sizeof cases[0]);
}

TEST(Frustum, PerspectiveVolumeWidensWithDistance)
{
    CCamera camera;
    // At 90 degrees and aspect 1 the half-width equals the distance. A box starting at x = 4 is
    // inside at depth 10, where the half-width is 10, and outside at depth 2.
    camera.projection.Perspective(90, 1, 1, 100);
    camera.CalcFrustum(IdentityMatrix());
    const SBoxCase cases[] = {
        {{4, -0.1f, -10.1f}, {4.5f, 0.1f, -9.9f}, true},   // within x = ±z at depth 10
        {{4, -0.1f, -2.1f}, {4.5f, 0.1f, -1.9f}, false},   // outside at depth 2
        {{-0.1f, -0.1f, 0.5f}, {0.1f, 0.1f, 0.9f}, false}, // behind the camera
        {{-0.1f, -0.1f, -200}, {0.1f, 0.1f, -150}, false}, // past the far plane
    };
    ExpectBoxes(camera, cases, sizeof cases / sizeof cases[0]);
}

TEST(CameraProjection, ScreenOrthoMapsPixelsWithYDown)
{
    CCameraProjection projection;
    projection.left = 0;
    projection.right = 640;
    projection.bottom = 480;
    projection.top = 0;
    projection.nearZ = -1000;
    projection.farZ = 1000;
    // Writing the fields does not raise the flag, so without this line the update would leave the
    // matrix as it was.
    projection.dirty = true;
    projection.UpdateProjectionMatrix();
    EXPECT_FALSE(projection.dirty);
    // Bottom is 480 and top is 0, which flips y: the pixel origin maps to the upper left at (-1,
    // 1), and (640, 480) to the lower right at (1, -1).
    ExpectVectorNear(projection.matrix.TransformPoint(CVector3f(0, 0, 0)), CVector3f(-1, 1, 0));
    ExpectVectorNear(projection.matrix.TransformPoint(CVector3f(640, 480, 0)), CVector3f(1, -1, 0));

    CMatrix4f ortho;
    ortho.Ortho(0, 640, 480, 0, -1000, 1000);
    // A tolerance of zero: with no roll, the result must match a direct Ortho call exactly.
    ExpectMatrixNear(projection.matrix, ortho, 0.0f);
}

TEST(CameraProjection, RollTurnsTheImage)
{
    CCameraProjection projection;
    projection.left = -1;
    projection.right = 1;
    projection.bottom = -1;
    projection.top = 1;
    projection.nearZ = -1;
    projection.farZ = 1;
    projection.roll = 90;
    projection.dirty = true;
    projection.UpdateProjectionMatrix();
    // The roll applies after the projection: +x on the screen turns to +y.
    ExpectVectorNear(projection.matrix.TransformPoint(CVector3f(0.5f, 0, 0)), CVector3f(0, 0.5f, 0), 1e-6f);
}

TEST(CameraProjection, PerspectiveAndCleanFlag)
{
    CCameraProjection projection;
    projection.perspective = true;
    projection.fovY = 90;
    projection.aspect = 1;
    projection.nearZ = 1;
    projection.farZ = 100;
    // The fields have changed but dirty has not been raised, so the update must leave the matrix
    // untouched.
    const CMatrix4f before = projection.matrix;
    projection.UpdateProjectionMatrix();
    ExpectMatrixNear(projection.matrix, before, 0.0f);

    projection.dirty = true;
    projection.UpdateProjectionMatrix();
    // The scale is 1 / tan(45°) = 1. Element 10 is (far + near) / (near - far) = 101 / -99, and
    // the -1 in element 11 puts -z into w for the perspective divide.
    EXPECT_NEAR(projection.matrix[0], 1.0f, 1e-6f);
    EXPECT_NEAR(projection.matrix[10], -101.0f / 99.0f, 1e-6f);
    EXPECT_EQ(projection.matrix[11], -1.0f);
}
