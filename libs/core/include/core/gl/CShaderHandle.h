#pragma once
// Names one GL shader without holding its GL name: the GL context keeps the name and replaces
// it after a context loss, so holders of the handle never need to know.

class COglContext;

class CShaderHandle
{
public:
    CShaderHandle(unsigned int type, COglContext* owner);
    // Asks the owner to delete the GL shader, if it still holds one for this handle.
    ~CShaderHandle();
    CShaderHandle(const CShaderHandle&) = delete;
    CShaderHandle& operator=(const CShaderHandle&) = delete;

    // The current GL name; 0 while released or when the owner does not know the handle.
    unsigned int GetId() const;
    // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER, kept to create the shader again.
    unsigned int GetType() const { return type; }

private:
    unsigned int type;
    COglContext* owner;
};
