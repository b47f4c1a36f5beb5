/*
 * Forwards a shader program handle's id lookup and destruction to its owning context; without an
 * owner the id is 0.
 */
#include "core/gl/CShaderProgramHandle.h"

#include "core/gl/COglContext.h"

CShaderProgramHandle::CShaderProgramHandle(COglContext* owner) : owner(owner) {}

CShaderProgramHandle::~CShaderProgramHandle()
{
    if (owner != nullptr)
        owner->DestroyShaderProgram(this);
}

unsigned int CShaderProgramHandle::GetId() const { return owner != nullptr ? owner->GetShaderProgramId(this) : 0; }
