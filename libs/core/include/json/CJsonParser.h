#pragma once
// Builds a Json::CJsonNode tree from the reader's tokens and owns it. A parser serves one
// document; use the tree only when IsValid() and GetRoot() is not null, and only while the
// parser lives.

#include "core/containers/CVector.h"
#include "json/IJsonParser.h"

namespace Json
{
class CJsonNamedNode;
class CJsonNode;

class CJsonParser : public IJsonParser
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
    // Drops the tree: a failed document leaves no root behind, so a caller that only tests
    // the root cannot pick up half a document.
    void Invalidate() override;

    // Null when nothing was read or the document was rejected.
    const CJsonNode* GetRoot() const { return root; }
    bool IsValid() const { return valid; }

private:
    void Open(EType kind);
    void Close(EType kind);
    // Hands a new value to the innermost open container (it joins the container on close).
    void Add(CJsonNode* node);
    void SetKey(const char* text, int length);
    void DeletePending();

    CJsonNode* root;
    // The most recent object key, NUL-terminated; its storage is reused from key to key.
    CVector<char> key;
    bool hasKey;
    // The containers still open, innermost last, with their kinds and where their children
    // start on the pending stacks.
    CVector<CJsonNode*> open;
    CVector<EType> openKinds;
    CVector<int> openStarts;
    // Children of open containers, collected so that each list is made once at its exact
    // size when the container closes. Until then the parser owns them.
    CVector<CJsonNode*> pendingElements;
    CVector<CJsonNamedNode*> pendingMembers;
    bool valid;
};
} // namespace Json
