#pragma once
// Stretchable strip panels: a start section, a middle section repeated to fill a length and an
// end section, laid along x (left-right) or y (top-bottom) as one triangle-list mesh.

#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/sceneloading/CSpriteTemplate.h"

class CMesh;
class CMeshData;

class PanelFactory
{
public:
    typedef CVector<CSpriteTemplate> Section;

    // A new mesh the caller owns. With size on the panel's axis above 0 the middle count follows
    // from it, otherwise count is used; pivot is replaced by the anchored pivot.
    static CMesh* CreateTopBottomPanel(const Section& start, const Section& middle, const Section& end,
                                       const Math::CVector2f& size, int count, Math::CVector2f& pivot,
                                       const char* anchor, bool vertexColors);
    static CMesh* CreateLeftRightPanel(const Section& start, const Section& middle, const Section& end,
                                       const Math::CVector2f& size, int count, Math::CVector2f& pivot,
                                       const char* anchor, bool vertexColors);

    static Math::CVector2f CalculateTopBottomPanelSize(const Section& start, const Section& middle, const Section& end,
                                                       int count);
    static Math::CVector2f CalculateLeftRightPanelSize(const Section& start, const Section& middle, const Section& end,
                                                       int count);
    // base plus the anchor's share of size; a null or unknown anchor gives base.
    static Math::CVector2f CalculatePivot(const char* anchor, const Math::CVector2f& base, const Math::CVector2f& size);

    static void SetPanelTopBottom(CMeshData& data, const Section& start, const Section& middle, const Section& end,
                                  int count, int partTotal, const Math::CVector2f& pivot);
    static void SetPanelLeftRight(CMeshData& data, const Section& start, const Section& middle, const Section& end,
                                  int count, int partTotal, const Math::CVector2f& pivot);
    // One part's four positions and texture coordinates; both cursors and the pen advance.
    static void AddSpriteToPanelMesh(const SSpriteTemplateData& part, Math::CVector2f& pen,
                                     const Math::CVector2f& direction, float*& positions, float*& uvs,
                                     const Math::CVector2f& pivot);
    static void SetIndices(unsigned short* indices, int firstVertex, int partTotal);

    // Middle repeats that fit length along one axis (0 for x, 1 for y); never negative.
    static int CountMiddleRepeats(const Section& start, const Section& middle, const Section& end, float length,
                                  int axis);

private:
    static CMesh* CreatePanel(const Section& start, const Section& middle, const Section& end,
                              const Math::CVector2f& size, int count, Math::CVector2f& pivot, const char* anchor,
                              bool vertexColors, int axis);
    static void SetPanel(CMeshData& data, const Section& start, const Section& middle, const Section& end, int count,
                         int partTotal, const Math::CVector2f& pivot, int axis);
};
