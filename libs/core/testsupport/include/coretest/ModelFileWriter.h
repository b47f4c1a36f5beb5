/*
 * Turns a model or animation described in memory into the bytes of a file. Every number wider than
 * two bytes passes through U32, which Floats and Matrix also build on, so the result doesn't
 * depend on the byte order of the machine running the test. Counts come from the vectors' sizes,
 * except an animation's frame count. Values aren't checked, so an index or a parent that is out of
 * range is written as given.
 */
#pragma once
// Builds model and bone-animation files byte by byte for the loader tests, little-endian as
// the exporters write them.

#include "core/math/CMatrix4f.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ModelFileWriter
{
public:
    // By default a vertex faces +z and puts its full weight on bone 0.
    struct SVertex
    {
        float position[3] = {0, 0, 0};
        float normal[3] = {0, 0, 1};
        float uv[2] = {0, 0};
        float weights[3] = {1, 0, 0};
        uint32_t bones[3] = {0, 0, 0};
    };

    struct SBone
    {
        std::string name;
        int32_t parent = -1;
        Math::CMatrix4f bindPose;
        Math::CMatrix4f inverseBind;
    };

    struct SModel
    {
        std::string name = "model";
        Math::CMatrix4f matrix;
        std::vector<uint16_t> indices;
        std::vector<SVertex> vertices;
        std::vector<SBone> bones;

        SModel() { matrix.Identity(); }
    };

    static std::vector<unsigned char> Model(const SModel& model)
    {
        std::vector<unsigned char> out;
        U32(out, 0);
        // The name has a length before it and no terminator or padding after it. With the default
        // "model" the first matrix starts at byte 4 + 4 + 5 = 13, the second at 77, and the index
        // count is at 141.
        U32(out, static_cast<uint32_t>(model.name.size()));
        out.insert(out.end(), model.name.begin(), model.name.end());
        Math::CMatrix4f ignored;
        ignored.Identity();
        Matrix(out, ignored);
        Matrix(out, model.matrix);
        U32(out, static_cast<uint32_t>(model.indices.size()));
        for (uint16_t index : model.indices)
        {
            out.push_back(static_cast<unsigned char>(index & 0xFF));
            out.push_back(static_cast<unsigned char>(index >> 8));
        }
        U32(out, static_cast<uint32_t>(model.vertices.size()));
        // Attributes are written as separate runs, not interleaved: with n vertices the normals
        // start 12n bytes after the positions. A vertex takes 56 bytes over the five runs.
        for (const SVertex& v : model.vertices)
            Floats(out, v.position, 3);
        for (const SVertex& v : model.vertices)
            Floats(out, v.normal, 3);
        for (const SVertex& v : model.vertices)
            Floats(out, v.uv, 2);
        for (const SVertex& v : model.vertices)
            Floats(out, v.weights, 3);
        for (const SVertex& v : model.vertices)
            for (uint32_t bone : v.bones)
                U32(out, bone);
        U32(out, static_cast<uint32_t>(model.bones.size()));
        for (const SBone& bone : model.bones)
        {
            U32(out, static_cast<uint32_t>(bone.name.size()));
            out.insert(out.end(), bone.name.begin(), bone.name.end());
            // A parent of -1 becomes the bytes FF FF FF FF, which read back as -1 in a signed
            // 32-bit integer.
            U32(out, static_cast<uint32_t>(bone.parent));
            Matrix(out, bone.bindPose);
            Matrix(out, bone.inverseBind);
        }
        return out;
    }

    // One record per bone, each holding one matrix per frame.
    static std::vector<unsigned char>
    Animation(uint32_t framesPerSecond, const std::vector<std::vector<Math::CMatrix4f>>& bones, uint32_t frameCount)
    {
        std::vector<unsigned char> out;
        // Written as passed, independently of the size each bone's record states, so a test can
        // make the two disagree. The number of bones isn't written. Two bones of three frames give
        // 8 + 2 * (4 + 3 * 64) = 400 bytes.
        U32(out, frameCount);
        U32(out, framesPerSecond);
        for (const std::vector<Math::CMatrix4f>& frames : bones)
        {
            U32(out, static_cast<uint32_t>(frames.size()));
            for (const Math::CMatrix4f& m : frames)
                Matrix(out, m);
        }
        return out;
    }

    static void U32(std::vector<unsigned char>& out, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }

    // Overwrites four bytes in place, for changing a field after the file is built. It never grows
    // the vector, so offset + 4 must not exceed out.size().
    static void PutU32(std::vector<unsigned char>& out, size_t offset, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }

private:
    static void Floats(std::vector<unsigned char>& out, const float* values, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            uint32_t bits;
            // Copies the bit pattern, where a cast would convert the value: 1.0f becomes
            // 0x3F800000, not 1.
            std::memcpy(&bits, &values[i], sizeof bits);
            U32(out, bits);
        }
    }

    static void Matrix(std::vector<unsigned char>& out, const Math::CMatrix4f& m) { Floats(out, m.m, 16); }
};
