/*
 * Acts as a stable key for a GL program whose current name is kept by the owning context.
 */
#include "core/CShaderProgramHandle.h"

#include "core/COglContext.h"

CShaderProgramHandle::CShaderProgramHandle(COglContext* owner)
    : owner(owner)
{
}

CShaderProgramHandle::~CShaderProgramHandle()
{
    if (owner != nullptr)
        owner->DestroyShaderProgram(this);
}

unsigned int CShaderProgramHandle::GetId() const
{
    return owner != nullptr ? owner->GetShaderProgramId(this) : 0;
}
