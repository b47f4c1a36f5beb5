#pragma once
// Records the GL calls the engine makes through its qgl forwarders while the recorder lives,
// as text such as "glBlendFunc(770, 771)". Without forwarding no GL context is needed: names
// come from counters and the extension list is the one set here.

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

class GLCallRecorder
{
public:
    explicit GLCallRecorder(bool forwardToGl = false);
    ~GLCallRecorder();
    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    const std::vector<std::string>& Calls() const { return calls; }
    void Clear() { calls.clear(); }
    // Calls of one entry point, e.g. "glEnable".
    int Count(const char* function) const;
    // The answer to glGetString(GL_EXTENSIONS) when not forwarding.
    void SetExtensions(const char* extensions) { extensionList = extensions; }
    // The answer to glGetIntegerv(GL_MAX_TEXTURE_SIZE) when not forwarding; 0 leaves it unwritten.
    void SetMaxTextureSize(int side) { maxTextureSize = side; }

    // The text a call is recorded as, for building expectations.
    template <typename... TArgs>
    static std::string Call(const char* function, TArgs... args)
    {
        std::ostringstream text;
        text << function << "(";
        [[maybe_unused]] const char* separator = "";
        ((text << separator << Argument(args), separator = ", "), ...);
        text << ")";
        return text.str();
    }

    // Used by the recording table.
    static GLCallRecorder* Active();
    void Record(const std::string& call) { calls.push_back(call); }
    bool IsForwarding() const { return forward; }
    const char* Extensions() const { return extensionList.c_str(); }
    int MaxTextureSize() const { return maxTextureSize; }
    unsigned int NextName() { return ++lastName; }

private:
    template <typename T>
    static std::string Argument(T value)
    {
        if constexpr (std::is_pointer_v<T>)
        {
            std::ostringstream text;
            text << static_cast<const void*>(value);
            return text.str();
        }
        else
        {
            return std::to_string(+value);
        }
    }

    std::vector<std::string> calls;
    std::string extensionList;
    unsigned int lastName = 0;
    int maxTextureSize = 0;
    bool forward;
};
