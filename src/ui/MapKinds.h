#pragma once
// The map's and the minimap's component kinds.
void RegisterMapKinds();
