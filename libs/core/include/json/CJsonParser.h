#pragma once
// Builds a Json::CJsonNode tree from the reader's tokens and owns it: every node, member,
// name, text and list of the tree lives in the parser's arena and goes with the parser. A
// parser serves one document; use the tree only when IsValid() and GetRoot() is not null, and
// only while the parser lives.

#include "core/containers/CVector.h"
#include "json/CJsonArena.h"
#include "json/IJsonParser.h"

#include <atomic>

namespace Json
{
class CJsonNamedNode;
class CJsonNode;

class CJsonParser final : public IJsonParser
{
public:
    enum EType
    {
        TYPE_ARRAY = 0,
        TYPE_OBJECT = 1,
    };

    CJsonParser();
    ~CJsonParser() override;
    CJsonParser(const CJsonParser&) = delete;
    CJsonParser& operator=(const CJsonParser&) = delete;

    void Parse(int type, const JSON_value_struct* value) override;
    // The tokenizer's callback for a CJsonParser context: Parse without the virtual call.
    static int ParseToken(void* parser, int type, const JSON_value_struct* value);
    // Drops the tree: a failed document leaves no root behind, so a caller that only tests
    // the root cannot pick up half a document.
    void Invalidate() override;

    // A read on another thread stops, and fails, once the flag is set: a large document is not
    // read to its end for a reader that has gone. Null reads to the end.
    void SetCancel(const std::atomic<bool>* flag) { cancel = flag; }

    // Null when nothing was read or the document was rejected.
    const CJsonNode* GetRoot() const { return root; }
    bool IsValid() const { return valid; }

private:
    struct SOpen
    {
        CJsonNode* node;
        EType kind;
        // Where the container's children start on its pending stack.
        int start;
    };

    void Open(EType kind);
    void Close(EType kind);
    // Hands a new value to the innermost open container (it joins the container on close).
    void Add(CJsonNode* node);
    void SetKey(const char* text, int length);
    CJsonNode* NewNode(int type);
    CJsonNode* NewString(const char* text, int length);
    void OutOfMemory();

    CJsonArena arena;
    CJsonNode* root;
    // The member record of the most recent object key, waiting for its value; null when
    // there is none.
    CJsonNamedNode* key;
    // The containers still open, innermost last.
    CVector<SOpen> open;
    // Children of open containers, collected so that each list is made once at its exact
    // size when the container closes.
    CVector<CJsonNode*> pendingElements;
    CVector<CJsonNamedNode*> pendingMembers;
    bool valid;
    const std::atomic<bool>* cancel = nullptr;
};
} // namespace Json
