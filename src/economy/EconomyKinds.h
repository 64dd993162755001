#pragma once
// Enters the economy's components (daily rewards) into the kind registry, with the fields documents may set.
void RegisterEconomyKinds();
