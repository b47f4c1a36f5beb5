#pragma once
// Names one GL program without holding its GL name (see CShaderHandle).

class COglContext;

class CShaderProgramHandle
{
public:
    explicit CShaderProgramHandle(COglContext* owner);
    ~CShaderProgramHandle();
    CShaderProgramHandle(const CShaderProgramHandle&) = delete;
    CShaderProgramHandle& operator=(const CShaderProgramHandle&) = delete;

    // The current GL name; 0 while released or when the owner does not know the handle.
    unsigned int GetId() const;

private:
    COglContext* owner;
};
