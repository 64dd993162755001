#pragma once
// Enters the combat components (projectile kinds, effects and blasts) into the kind registry.
void RegisterCombatKinds();
