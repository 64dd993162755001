#pragma once
// Enters the tween and interface-effect components into the kind registry, with the fields documents may set.
void RegisterTweenKinds();
