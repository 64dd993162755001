#pragma once
// Enters the character folder's classes into the kind registry: the weapons, created by name.
void RegisterCharacterKinds();
