#pragma once
// Registers the missions' component kinds (the spawner a level places by record name).
void RegisterMissionKinds();
