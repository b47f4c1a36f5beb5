/*
 * Checks which OpenGL calls the state cache lets through and in what order. Each row of the table
 * runs in a fresh cache: setup brings it into a state, the recorder is cleared, and the calls made
 * by act are compared with the expected list. States not set yet have to reach GL, while repeated
 * ones must not. A second test sets a whole group of states for ten draws and expects calls from
 * the first draw alone.
 */
#include "core/gl/CGLStateCache.h"
#include "core/gl/qgl.h"
#include "coretest/GLCallRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef GLCallRecorder R;

// One row of the table; the name is shown when the row fails.
struct SCacheCase
{
    const char* name;
    // Brings the cache into the state the case starts from; its calls are not checked.
    std::function<void(CGLStateCache&)> setup;
    std::function<void(CGLStateCache&)> act;
    // Compared as a whole, so order matters as much as the calls; an empty list means that act
    // must issue nothing.
    std::vector<std::string> expected;
};

// Function 5 has to come out as GL_EQUAL. The fields left at their defaults appear in the expected
// calls as masks of 255 and GL_KEEP.
CStencilState EnabledStencil()
{
    CStencilState state;
    state.enabled = true;
    state.function = 5;
    state.reference = 3;
    state.stencilFail = CStencilState::OPERATION_REPLACE;
    return state;
}

// Defined ahead of the table and used by several rows, so that setup and act pass the very same
// state.
const CBlendState ALPHA_BLEND(CBlendState::FACTOR_SRC_ALPHA, CBlendState::FACTOR_ONE_MINUS_SRC_ALPHA, true);

// An empty setup leaves the state unknown to the cache, so even a disable reaches GL. 0x3F sets
// the low six blend bits and still means blending off, so no factors are sent; adding 0x80 to a
// known state changes nothing. Scissor states hold corners while glScissor takes a size: 10, 20,
// 50, 80 becomes 10, 20, 40, 60. Two disabled scissors with different boxes count as different
// states, so the disable is issued again.
const SCacheCase cacheCases[] = {
    {"first use always reaches GL",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetBlendState(ALPHA_BLEND); },
     {R::Call("glEnable", GL_BLEND), R::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)}},
    {"the same blend state again issues nothing",
     [](CGLStateCache& c) { c.SetBlendState(ALPHA_BLEND); },
     [](CGLStateCache& c) { c.SetBlendState(ALPHA_BLEND); },
     {}},
    {"the spare blend bit issues nothing",
     [](CGLStateCache& c) { c.SetBlendState(ALPHA_BLEND); },
     [](CGLStateCache& c) { c.SetBlendState(CBlendState(static_cast<unsigned char>(ALPHA_BLEND.bits | 0x80))); },
     {}},
    {"blending off ignores the factors",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetBlendState(CBlendState(0x3F)); },
     {R::Call("glDisable", GL_BLEND)}},
    {"compare function table puts equal after not-equal",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetStencilState(EnabledStencil()); },
     {R::Call("glEnable", GL_STENCIL_TEST), R::Call("glStencilMask", 255u), R::Call("glStencilFunc", GL_EQUAL, 3, 255u),
      R::Call("glStencilOp", GL_REPLACE, GL_KEEP, GL_KEEP)}},
    {"depth test on with function less",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetDepthState(CDepthState(CDepthState::FUNCTION_LESS, true, true)); },
     {R::Call("glEnable", GL_DEPTH_TEST), R::Call("glDepthMask", GLboolean(1)), R::Call("glDepthFunc", GL_LESS)}},
    {"depth function other than less is not issued",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetDepthState(CDepthState(CDepthState::FUNCTION_LEQUAL, false, true)); },
     {R::Call("glEnable", GL_DEPTH_TEST), R::Call("glDepthMask", GLboolean(0))}},
    {"depth test off leaves the depth mask",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetDepthState(CDepthState(CDepthState::FUNCTION_LESS, true, false)); },
     {R::Call("glDisable", GL_DEPTH_TEST)}},
    {"depth write turns the test on",
     [](CGLStateCache& c) { c.SetDepthState(CDepthState(CDepthState::FUNCTION_LESS, false, false)); },
     [](CGLStateCache& c) { c.SetDepthWrite(true); },
     {R::Call("glEnable", GL_DEPTH_TEST), R::Call("glDepthMask", GLboolean(1)), R::Call("glDepthFunc", GL_LESS)}},
    {"stencil mask on an unknown stencil state enables the test",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetStencilMask(0xFF); },
     {R::Call("glEnable", GL_STENCIL_TEST), R::Call("glStencilMask", 255u),
      R::Call("glStencilFunc", GL_ALWAYS, 0, 255u), R::Call("glStencilOp", GL_KEEP, GL_KEEP, GL_KEEP)}},
    {"disabled scissors differing in the box disable again",
     [](CGLStateCache& c) { c.SetScissorState(CScissorState(false, 0, 0, 10, 10)); },
     [](CGLStateCache& c) { c.SetScissorState(CScissorState(false, 1, 1, 5, 5)); },
     {R::Call("glDisable", GL_SCISSOR_TEST)}},
    {"scissor box is given by its corners",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetScissorState(CScissorState(true, 10, 20, 50, 80)); },
     {R::Call("glEnable", GL_SCISSOR_TEST), R::Call("glScissor", 10, 20, 40, 60)}},
    {"disabling a disabled scissor issues nothing",
     [](CGLStateCache& c) { c.SetScissorState(CScissorState(false, 0, 0, 1, 1)); },
     [](CGLStateCache& c) { c.DisableScissor(); },
     {}},
    {"a frame clip stands for a disabled scissor",
     [](CGLStateCache& c) { c.DisableScissor(); },
     [](CGLStateCache& c) { c.SetFrameClip(CScissorState(true, 5, 5, 25, 15)); },
     {R::Call("glEnable", GL_SCISSOR_TEST), R::Call("glScissor", 5, 5, 20, 10)}},
    {"a frame clip cuts a pass's scissor, and lifting it gives the pass's back",
     [](CGLStateCache& c) { c.SetFrameClip(CScissorState(true, 5, 5, 25, 15)); },
     [](CGLStateCache& c)
     {
         // The clip covers 5, 5 to 25, 15. Cut by it, this box runs from 10, 5 to 25, 15, which is
         // sent as 10, 5, 15, 10.
         c.SetScissorState(CScissorState(true, 10, 0, 50, 80));
         // This box starts at 30, right of the clip's edge at 25. The width would be -5 and is
         // held at 0, since GL rejects a negative size.
         c.SetScissorState(CScissorState(true, 30, 0, 50, 80));
         // A default state lifts the clip. The cache has to remember the pass's uncut box to send
         // 30, 0, 20, 80 now.
         c.SetFrameClip(CScissorState());
     },
     {R::Call("glEnable", GL_SCISSOR_TEST), R::Call("glScissor", 10, 5, 15, 10), R::Call("glEnable", GL_SCISSOR_TEST),
      R::Call("glScissor", 30, 5, 0, 10), R::Call("glEnable", GL_SCISSOR_TEST), R::Call("glScissor", 30, 0, 20, 80)}},
    {"culling names the face before enabling",
     [](CGLStateCache&) {},
     [](CGLStateCache& c) { c.SetCullState(CCullState(CCullState::FACE_FRONT, true)); },
     {R::Call("glCullFace", GL_FRONT), R::Call("glEnable", GL_CULL_FACE)}},
    {"colour mask repeats issue nothing",
     [](CGLStateCache& c) { c.SetColorMaskState(CColorMaskState(true, false, true, false)); },
     [](CGLStateCache& c) { c.SetColorMaskState(CColorMaskState(true, false, true, false)); },
     {}},
    {"after invalidate a disable issues nothing, an enable does",
     [](CGLStateCache& c)
     {
         c.EnableVertexAttribArray(2);
         // Invalidate makes the cache take attribute arrays as disabled, so the disable in act is
         // dropped and the enable goes through.
         c.Invalidate();
     },
     [](CGLStateCache& c)
     {
         c.DisableVertexAttribArray(2);
         c.EnableVertexAttribArray(2);
     },
     {R::Call("glEnableVertexAttribArray", 2u)}},
    {"after invalidate known states reach GL again",
     [](CGLStateCache& c)
     {
         c.SetBlendState(ALPHA_BLEND);
         // Blend state, by contrast, becomes unknown, so the same value is sent again in full.
         c.Invalidate();
     },
     [](CGLStateCache& c) { c.SetBlendState(ALPHA_BLEND); },
     {R::Call("glEnable", GL_BLEND), R::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)}},
    {"the same attribute pointer again issues nothing",
     [](CGLStateCache& c) { c.VertexAttribPointer(1, 2, GL_FLOAT, false, 8, nullptr); },
     [](CGLStateCache& c) { c.VertexAttribPointer(1, 2, GL_FLOAT, false, 8, nullptr); },
     {}},
    {"buffer 0 is believed bound from the start",
     [](CGLStateCache&) {},
     [](CGLStateCache& c)
     {
         // Matches the binding assumed at the start, so no call is made.
         c.BindArrayBuffer(0);
         c.BindElementArrayBuffer(4);
         // Repeats the bind above, which leaves one call in the expected list.
         c.BindElementArrayBuffer(4);
     },
     {R::Call("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, 4u)}},
};
} // namespace

TEST(GLStateCache, IssuesOnlyTheChangesGLDoesNotHave)
{
    for (const SCacheCase& test : cacheCases)
    {
        SCOPED_TRACE(test.name);
        GLCallRecorder recorder;
        // A new cache for each row keeps known states from leaking into the next.
        CGLStateCache cache;
        test.setup(cache);
        // Drops the calls made by setup, leaving those of act to be compared.
        recorder.Clear();
        test.act(cache);
        EXPECT_EQ(recorder.Calls(), test.expected);
    }
}

TEST(GLStateCache, RepeatedMaterialStateCostsNoGLCalls)
{
    GLCallRecorder recorder;
    CGLStateCache cache;
    size_t firstDrawCalls = 0;
    for (int draw = 0; draw < 10; ++draw)
    {
        // At the start of the second draw the recorder holds exactly the first draw's calls.
        if (draw == 1)
            firstDrawCalls = recorder.Calls().size();
        cache.SetBlendState(ALPHA_BLEND);
        cache.SetCullState(CCullState(CCullState::FACE_BACK, false));
        cache.SetDepthState(CDepthState(0x19));
        cache.SetColorMaskState(CColorMaskState());
        // The same default box is passed on each draw, so even a disabled scissor counts as
        // unchanged here.
        cache.SetScissorState(CScissorState());
        cache.SetStencilState(CStencilState());
    }
    // Without this the test would also pass if nothing had been recorded at all.
    EXPECT_GT(firstDrawCalls, 0u);
    EXPECT_EQ(recorder.Calls().size(), firstDrawCalls);
}
