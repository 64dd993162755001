/*
 * Translates between material kinds and their names, using one table for both directions so that
 * they cannot disagree.
 */
#include "platform/render/Material.h"

namespace platform {
namespace {

// A kind without a row here cannot be parsed, and KindName reports it as "Lit".
constexpr std::pair<const char*, MaterialKind> kKinds[] = {{"Lit", MaterialKind::Lit},
                                                           {"Unlit", MaterialKind::Unlit},
                                                           {"Transparent", MaterialKind::Transparent},
                                                           {"Additive", MaterialKind::Additive},
                                                           {"VertexAlpha", MaterialKind::VertexAlpha}};

}  // namespace

// Matching is exact, including case, and aKind keeps its value when no name matches.
bool Material::ParseKind(const std::string& aName, MaterialKind& aKind) {
    for (const auto& [name, kind] : kKinds) {
        if (aName == name) {
            aKind = kind;
            return true;
        }
    }
    return false;
}

const char* Material::KindName(MaterialKind aKind) {
    for (const auto& [name, kind] : kKinds) {
        if (kind == aKind) return name;
    }
    return "Lit";
}

}  // namespace platform
