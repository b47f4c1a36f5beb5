/*
 * Ties a vertex and a fragment shader to a GL program, attaching them on construction and
 * detaching them on destruction. It owns none of the three handles, so they have to outlive it.
 */
#include "core/gl/CShaderProgram.h"

#include "core/gl/CShaderHandle.h"
#include "core/gl/CShaderProgramHandle.h"
#include "core/gl/qgl.h"

namespace
{
// While the context is released every name is 0; GL calls on 0 would only raise errors.
void AttachShader(unsigned int program, const CShaderHandle* shader, bool attach)
{
    const unsigned int name = shader != nullptr ? shader->GetId() : 0;
    if (program == 0 || name == 0)
        return;
    if (attach)
        qglAttachShader(program, name);
    else
        qglDetachShader(program, name);
}
} // namespace

CShaderProgram::CShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertexShader,
                               CShaderHandle* fragmentShader)
    : program(program), vertexShader(vertexShader), fragmentShader(fragmentShader)
{
    Attach();
}

CShaderProgram::~CShaderProgram() { Deattach(); }

void CShaderProgram::Attach()
{
    AttachShader(GetProgramId(), vertexShader, true);
    AttachShader(GetProgramId(), fragmentShader, true);
}

void CShaderProgram::Deattach()
{
    AttachShader(GetProgramId(), vertexShader, false);
    AttachShader(GetProgramId(), fragmentShader, false);
}

void CShaderProgram::SetShaders(CShaderHandle* vertex, CShaderHandle* fragment)
{
    // GL ES takes one shader of a kind per program, so the old pair has to be detached through its
    // own handles before the new one is attached.
    Deattach();
    vertexShader = vertex;
    fragmentShader = fragment;
    Attach();
}

// Asked anew at each call, because the name changes when the context is rebuilt.
unsigned int CShaderProgram::GetProgramId() const { return program != nullptr ? program->GetId() : 0; }

void CShaderProgram::Bind() const { qglUseProgram(GetProgramId()); }

void CShaderProgram::UnBind() const { qglUseProgram(0); }
