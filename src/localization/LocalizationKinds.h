#pragma once
// Enters the localization components into the kind registry, with the fields documents may set.
void RegisterLocalizationKinds();
