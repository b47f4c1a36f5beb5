#pragma once
// Builds a Json::CJsonNode tree from the reader's tokens and owns it. A parser serves one
// document; use the tree only when IsValid() and GetRoot() is not null, and only while the
// parser lives.

#include "json/IJsonParser.h"

#include "core/CString.h"
#include "core/CVector.h"

namespace Json
{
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
    // The innermost open container, or null (after which the parser is invalid).
    CJsonNode* Container();
    // Appends a new value node made from args to the innermost container.
    template <typename... TArgs>
    void AddValue(TArgs... args);

    CJsonNode* root;
    CString key;
    CVector<CJsonNode*> open;
    CVector<EType> openKinds;
    bool valid;
};
} // namespace Json
