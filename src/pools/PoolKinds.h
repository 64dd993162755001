#pragma once
// Enters the pool components into the kind registry, with the fields documents may set.
void RegisterPoolKinds();
