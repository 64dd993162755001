#pragma once
// Enters the service components into the kind registry, with the fields documents may set.
void RegisterServiceKinds();
