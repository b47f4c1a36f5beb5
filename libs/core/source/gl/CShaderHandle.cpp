/*
 * Identifies a shader by its address; the owning context maps it to the current GL name, or 0.
 */
#include "core/gl/CShaderHandle.h"

#include "core/gl/COglContext.h"

CShaderHandle::CShaderHandle(unsigned int type, COglContext* owner) : type(type), owner(owner) {}

CShaderHandle::~CShaderHandle()
{
    if (owner != nullptr)
        owner->DestroyShader(this);
}

unsigned int CShaderHandle::GetId() const { return owner != nullptr ? owner->GetShaderId(this) : 0; }
