#pragma once
// Enters the character folder's classes into the kind registry: the weapons, the characters and
// their controllers, created by name.
void RegisterCharacterKinds();
