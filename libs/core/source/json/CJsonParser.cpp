/*
 * Builds a CJsonNode tree from the tokenizer's tokens, with the nodes, names and lists placed in
 * one arena. Parse sends each token to Open, Close, SetKey or Add. Children of containers still
 * open wait on two stacks, pendingElements and pendingMembers, shared by all nesting levels; each
 * entry in open records where its own children start, and Close moves them into a list of exact
 * size. A failure goes through Invalidate, after which Parse ignores further tokens. The tree is
 * usable only as long as the arena keeps its memory.
 */
#include "json/CJsonParser.h"

#include "core/base/CLog.h"
#include "core/strings/qvString.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"

#include <new>

namespace Json
{
namespace
{
// A list over arena storage made at its final size; the vector never frees or grows it, as
// nothing outside the parser can reach it other than const.
template <typename T>
class CArenaList : public CVector<T>
{
public:
    // Copies the items, so the pending stack they come from can be cut back right afterwards.
    CArenaList(T* storage, const T* items, int count) : CVector<T>(storage, count)
    {
        for (int i = 0; i < count; ++i)
            this->PushBack(items[i]);
    }
};

// Room for the list header, then the items; the arena keeps both aligned.
template <typename T>
size_t ListHeaderSize()
{
    // Rounds up to a multiple of 8, so that the pointers behind the header are aligned: 20 becomes
    // 24, and 24 stays 24.
    return (sizeof(CArenaList<T>) + 7) & ~static_cast<size_t>(7);
}
} // namespace

CJsonParser::CJsonParser() : root(nullptr), key(nullptr), valid(true) {}

CJsonParser::~CJsonParser() {}

void CJsonParser::Invalidate()
{
    // Stays false from here on, as no method here sets it back. The pointers and stacks below
    // refer to arena memory, so they are emptied along with it.
    valid = false;
    root = nullptr;
    key = nullptr;
    open.Clear();
    pendingElements.Clear();
    pendingMembers.Clear();
    arena.Clear();
}

void CJsonParser::OutOfMemory()
{
    CLog::Error("CJsonParser: out of memory; the document is dropped");
    Invalidate();
}

// A null result means the parser has already been invalidated. Add ignores null, so callers can
// pass the result straight on.
CJsonNode* CJsonParser::NewNode(int type)
{
    void* memory = arena.Allocate(sizeof(CJsonNode));
    if (memory == nullptr)
    {
        OutOfMemory();
        return nullptr;
    }
    return new (memory) CJsonNode(static_cast<CJsonNode::EType>(type), CJsonNode::IN_ARENA);
}

CJsonNode* CJsonParser::NewString(const char* text, int length)
{
    if (length < 0)
        length = 0;
    // The node and its text in one piece.
    char* memory = static_cast<char*>(arena.Allocate(sizeof(CJsonNode) + static_cast<size_t>(length) + 1));
    if (memory == nullptr)
    {
        OutOfMemory();
        return nullptr;
    }
    // The text starts right behind the node; characters need no alignment, so there is no padding.
    char* copy = memory + sizeof(CJsonNode);
    // The token's text lies in the tokenizer's buffer or in the input, so it is copied before the
    // callback returns.
    qvMemCpy(copy, text, static_cast<unsigned long>(length));
    copy[length] = 0;
    CJsonNode* node = new (memory) CJsonNode(CJsonNode::JSON_STRING, CJsonNode::IN_ARENA);
    node->payload.text = copy;
    return node;
}

void CJsonParser::SetKey(const char* text, int length)
{
    if (length < 0)
        length = 0;
    // The member record and its name in one piece; the value joins it when it arrives.
    char* memory = static_cast<char*>(arena.Allocate(sizeof(CJsonNamedNode) + static_cast<size_t>(length) + 1));
    if (memory == nullptr)
    {
        OutOfMemory();
        return;
    }
    char* name = memory + sizeof(CJsonNamedNode);
    qvMemCpy(name, text, static_cast<unsigned long>(length));
    name[length] = 0;
    // The value stays null until Add fills it in with the next value of this object.
    key = new (memory) CJsonNamedNode(name, nullptr, CJsonNamedNode::IN_ARENA);
}

void CJsonParser::Add(CJsonNode* node)
{
    if (node == nullptr)
        return;
    const int depth = open.GetSize();
    if (depth == 0)
    {
        // A value outside any container: not something the reader lets through.
        Invalidate();
        return;
    }
    if (open[depth - 1].kind == TYPE_ARRAY)
    {
        pendingElements.PushBack(node);
        return;
    }
    CJsonNamedNode* member = key;
    // Cleared at once, so that a key serves one value only.
    key = nullptr;
    // A value that arrives without a key is kept as a member with a null name.
    if (member == nullptr)
    {
        void* memory = arena.Allocate(sizeof(CJsonNamedNode));
        if (memory == nullptr)
        {
            OutOfMemory();
            return;
        }
        member = new (memory) CJsonNamedNode(nullptr, nullptr, CJsonNamedNode::IN_ARENA);
    }
    member->value = node;
    pendingMembers.PushBack(member);
}

void CJsonParser::Open(EType kind)
{
    CJsonNode* node = NewNode(kind == TYPE_ARRAY ? CJsonNode::JSON_ARRAY : CJsonNode::JSON_OBJECT);
    if (node == nullptr)
        return;
    if (open.GetSize() > 0)
    {
        // The node joins its parent before its own entry is pushed, as Add looks at the top of
        // open to find the parent. Its list is attached later, by Close.
        Add(node);
    }
    else if (root == nullptr)
    {
        root = node;
        key = nullptr;
    }
    else
    {
        // A second document after the first.
        Invalidate();
        return;
    }
    // Add may have run out of memory and cleared the arena, which leaves node dangling; it must
    // not be pushed.
    if (!valid)
        return;
    SOpen entry;
    entry.node = node;
    entry.kind = kind;
    // For [1,[2,3]] the outer array starts at 0. The inner one is itself pending by the time this
    // runs, so it starts at 2; its Close takes 4 - 2 = 2 items and leaves 2 for the outer array.
    entry.start = kind == TYPE_ARRAY ? pendingElements.GetSize() : pendingMembers.GetSize();
    open.PushBack(entry);
}

void CJsonParser::Close(EType kind)
{
    const int last = open.GetSize() - 1;
    // An end token must match the innermost open container; a mismatch, or an end with nothing
    // open, drops the document.
    if (last < 0 || open[last].kind != kind)
    {
        Invalidate();
        return;
    }
    CJsonNode* node = open[last].node;
    const int start = open[last].start;
    if (kind == TYPE_ARRAY)
    {
        const int count = pendingElements.GetSize() - start;
        // An empty container still gets a list header, so its payload points to a list of no
        // items.
        char* memory = static_cast<char*>(
            arena.Allocate(ListHeaderSize<CJsonNode*>() + static_cast<size_t>(count) * sizeof(CJsonNode*)));
        if (memory == nullptr)
        {
            OutOfMemory();
            return;
        }
        CJsonNode** storage = reinterpret_cast<CJsonNode**>(memory + ListHeaderSize<CJsonNode*>());
        node->payload.array = new (memory) CArenaList<CJsonNode*>(storage, pendingElements.GetData() + start, count);
        // Cuts off this container's children only; those of the enclosing containers lie below
        // start and stay pending.
        pendingElements.Resize(start);
    }
    else
    {
        const int count = pendingMembers.GetSize() - start;
        char* memory = static_cast<char*>(
            arena.Allocate(ListHeaderSize<CJsonNamedNode*>() + static_cast<size_t>(count) * sizeof(CJsonNamedNode*)));
        if (memory == nullptr)
        {
            OutOfMemory();
            return;
        }
        CJsonNamedNode** storage = reinterpret_cast<CJsonNamedNode**>(memory + ListHeaderSize<CJsonNamedNode*>());
        node->payload.object =
            new (memory) CArenaList<CJsonNamedNode*>(storage, pendingMembers.GetData() + start, count);
        pendingMembers.Resize(start);
    }
    open.Resize(last);
}

// Tokenizer callback: returning 0 makes the tokenizer stop with JSON_E_ABORTED. The cancel flag is
// polled once per token, and relaxed order is enough because no other data is read on the strength
// of it.
int CJsonParser::ParseToken(void* parser, int type, const JSON_value_struct* value)
{
    CJsonParser* self = static_cast<CJsonParser*>(parser);
    if (self->cancel != nullptr && self->cancel->load(std::memory_order_relaxed))
        return 0;
    self->Parse(type, value);
    return 1;
}

void CJsonParser::Parse(int type, const JSON_value_struct* value)
{
    if (!valid)
        return;
    switch (type)
    {
    case JSON_T_ARRAY_BEGIN:
        Open(TYPE_ARRAY);
        return;
    case JSON_T_OBJECT_BEGIN:
        Open(TYPE_OBJECT);
        return;
    case JSON_T_ARRAY_END:
        Close(TYPE_ARRAY);
        return;
    case JSON_T_OBJECT_END:
        Close(TYPE_OBJECT);
        return;
    case JSON_T_KEY:
        SetKey(value->vu.str.value, value->vu.str.length);
        return;
    case JSON_T_INTEGER:
    {
        CJsonNode* node = NewNode(CJsonNode::JSON_INTEGER);
        // On a failed allocation the payload is skipped and the Add below does nothing.
        if (node != nullptr)
            node->payload.integerValue = value->vu.integer_value;
        Add(node);
        return;
    }
    case JSON_T_FLOAT:
    {
        CJsonNode* node = NewNode(CJsonNode::JSON_DOUBLE);
        if (node != nullptr)
            node->payload.doubleValue = value->vu.float_value;
        Add(node);
        return;
    }
    case JSON_T_NULL:
        Add(NewNode(CJsonNode::JSON_NULL));
        return;
    case JSON_T_TRUE:
    case JSON_T_FALSE:
    {
        CJsonNode* node = NewNode(CJsonNode::JSON_BOOL);
        if (node != nullptr)
            node->payload.boolValue = type == JSON_T_TRUE;
        Add(node);
        return;
    }
    case JSON_T_STRING:
        Add(NewString(value->vu.str.value, value->vu.str.length));
        return;
    default:
        return;
    }
}
} // namespace Json
