#pragma once
// The skinned output of one mesh: its own position and normal buffers and whether each still
// has to be recomputed from the current skinning matrices.

class CVertexBuffer;

class CSkin
{
public:
    // Either buffer may be null when that attribute is not skinned; both start stale.
    CSkin(CVertexBuffer* positions, CVertexBuffer* normals)
        : positions(positions), normals(normals), positionsDirty(true), normalsDirty(true)
    {
    }

    CVertexBuffer* positions;
    CVertexBuffer* normals;
    bool positionsDirty;
    bool normalsDirty;
};
