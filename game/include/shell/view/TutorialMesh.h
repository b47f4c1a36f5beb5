#pragma once
// The veil of a tutorial overlay: a grid over the whole screen through the corners of every
// piece contour, with the cells inside the contours left out so that the lesson's pieces show
// through holes. A contour cuts its hole when its inside lies to the right of its edges
// (with y upwards, corners listed clockwise).

#include "core/containers/CVector.h"
#include "core/math/CVector2i.h"

class CSceneObject;
class CTransformation;

class TutorialMesh
{
public:
    struct TutorialVertex
    {
        float x;
        float y;
        // The contour whose triangles hold the vertex; -1 for none.
        int contourIndex;
    };

    struct TutorialFace
    {
        unsigned short a;
        unsigned short b;
        unsigned short c;
    };

    typedef CVector<TutorialVertex> Contour;

    // The grid is addressed with 16-bit indices.
    static const int MAX_GRID_VERTICES = 65536;

    void AddPieceContour(const Contour& contour);
    // Places contour index with the piece's transformation; nothing for an unknown index.
    void TransformContourn(unsigned int index, const CTransformation& transformation);
    // False, leaving the veil's mesh as it is, when a contour cannot be cut into triangles or
    // the grid would pass 16-bit indices.
    bool CreateTutorialMesh(CSceneObject& veil, const Math::CVector2i& screenSize);
    // Whether the grid triangle lies inside a hole.
    bool RemoveTriangle(const TutorialVertex& a, const TutorialVertex& b, const TutorialVertex& c) const;

    int GetContourCount() const { return contours.GetSize(); }
    const CVector<Contour>& GetTransformedContours() const { return transformedContours; }

private:
    CVector<Contour> contours;
    CVector<Contour> transformedContours;
    CVector<Contour> triangles;
};
