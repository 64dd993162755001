#pragma once
// The records of what a hit or a blast looks and sounds like: "Explosions" and "Impacts".
#include <string>

#include "data/RecordFields.h"

class ExplosionData {
public:
    std::string templateName = "None";  // effect template and pool name (key "template")
    std::string sound = "None";
    float range = 0.0f;  // distance from the camera at which the shake has faded to nothing
    float shake = 0.0f;  // camera shake intensity at the centre

    static const RecordFields<ExplosionData>& Fields();
};

class ImpactData {
public:
    std::string templateName = "None";
    std::string sound = "None";

    static const RecordFields<ImpactData>& Fields();
};
