/*
 * Makes PoolVisualizer known to the type registry under that name.
 */
#include "pools/PoolKinds.h"

#include "platform/core/TypeRegistry.h"
#include "pools/PoolVisualizer.h"

void RegisterPoolKinds() { platform::TypeRegistry::RegisterComponent<PoolVisualizer>("PoolVisualizer"); }
