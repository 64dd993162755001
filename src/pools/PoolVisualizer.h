#pragma once
// Sits on the "Pools" object: every pool created there, in creation order, for inspection.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class PoolData;

class PoolVisualizer : public platform::Component {
public:
    std::vector<std::shared_ptr<PoolData>> allPoolData;
};
