/*
 * Folds the scene into one 64-bit number by walking the objects in creation order and feeding each
 * one's fields, byte by byte, into a running value.
 */
#include "platform/core/WorldHash.h"

#include <bit>
#include <cstring>

#include "platform/core/World.h"

namespace platform {
namespace {

struct Fnv {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void Bytes(const void* aData, std::size_t aSize) {
        const auto* bytes = static_cast<const unsigned char*>(aData);
        for (std::size_t i = 0; i < aSize; ++i) {
            // The xor comes before the multiply, so the order in which bytes are fed is part of
            // the result.
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }
    void Float(float aValue) {
        // -0.0f compares equal to 0.0f but has the bits 0x80000000 instead of 0, and the bits are
        // what gets hashed.
        if (aValue == 0.0f) aValue = 0.0f;  // -0 and +0 are the same placement
        const auto bits = std::bit_cast<std::uint32_t>(aValue);
        Bytes(&bits, sizeof bits);
    }
    void Vector(Vector3 aValue) {
        Float(aValue.x);
        Float(aValue.y);
        Float(aValue.z);
    }
};

}  // namespace

std::uint64_t HashTransforms(const World& aWorld) {
    Fnv hash;
    for (const SceneObject* object : aWorld.Objects()) {
        hash.Bytes(object->name().data(), object->name().size());
        const int layer = object->layer();
        hash.Bytes(&layer, sizeof layer);
        const unsigned char active = object->activeSelf() ? 1 : 0;
        hash.Bytes(&active, 1);
        const Transform& transform = object->transform();
        hash.Vector(transform.position());
        const Quaternion rotation = transform.rotation();
        hash.Float(rotation.x);
        hash.Float(rotation.y);
        hash.Float(rotation.z);
        hash.Float(rotation.w);
        hash.Vector(transform.lossyScale());
    }
    // A world without objects gives the starting value unchanged.
    return hash.value;
}

}  // namespace platform
