#pragma once
// Enters the advertising components (interstitials, house advertisements, rating and rewarded
// offers) into the kind registry, with the fields documents may set.
void RegisterAdsKinds();
