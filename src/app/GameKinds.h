#pragma once
// Enters every component kind the game's documents may name into the kind registry: the engine's
// (render, physics, audio, interface) and the game's own. Called once before any scene or
// template is read; calling it again changes nothing.
void RegisterGameKinds();
