/*
 * Folds the world's objects, in the order World::Objects gives them, into one 64-bit number and
 * prints it as hexadecimal text. One Fnv accumulator runs through the whole walk, so what is fed
 * and in which order is part of the result. Fractions are turned into integers before they reach
 * the byte loop, so differences that round away leave the hash alone.
 */
#include "platform/core/WorldHash.h"

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"

namespace platform {
namespace {

constexpr double kSteps = 1.0e4;  // per unit: a tenth of a millimetre

struct Fnv {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void Bytes(const void* aData, std::size_t aSize) {
        const auto* bytes = static_cast<const unsigned char*>(aData);
        for (std::size_t i = 0; i < aSize; ++i) {
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }
    // Lowest byte first, so the value is the same on every machine.
    void Integer(std::int64_t aValue) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(aValue) >> (8 * i));
        Bytes(bytes, sizeof bytes);
    }
    // Rounded; not-a-number and the infinities (and values too large to round) have values of their own.
    void Float(float aValue) {
        const double scaled = static_cast<double>(aValue) * kSteps;
        // Not-a-number has to be caught first, since it fails the size test too and would reach
        // llround. The 9.0e18 limit lies just under the largest 64-bit integer, so llround always
        // gets a value it can represent; 1.5 becomes 15000.
        if (std::isnan(aValue)) Integer(INT64_MIN);
        else if (std::fabs(scaled) >= 9.0e18) Integer(aValue > 0.0f ? INT64_MAX : INT64_MIN + 1);
        else Integer(std::llround(scaled));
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
    std::int64_t count = 0;
    for (const SceneObject* object : aWorld.Objects()) {
        if (object->isDestroying() || object->transform().root().sceneObject().CompareTag(kDiagnosticsTag))
            continue;
        // The length goes first to mark where the name ends and the numbers begin.
        hash.Integer(static_cast<std::int64_t>(object->name().size()));
        hash.Bytes(object->name().data(), object->name().size());
        hash.Integer(object->layer());
        hash.Integer(object->activeSelf() ? 1 : 0);
        const Transform& transform = object->transform();
        hash.Vector(transform.position());
        Quaternion rotation = transform.rotation();
        if (rotation.w < 0.0f) rotation = {-rotation.x, -rotation.y, -rotation.z, -rotation.w};
        hash.Float(rotation.x);
        hash.Float(rotation.y);
        hash.Float(rotation.z);
        hash.Float(rotation.w);
        hash.Vector(transform.lossyScale());
        ++count;
    }
    // Closes the hash with the number of objects fed, skipped ones not counted.
    hash.Integer(count);
    return hash.value;
}

std::string HashText(std::uint64_t aHash) {
    // Sixteen digits and the terminating null; 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(aHash));
    return text;
}

}  // namespace platform
