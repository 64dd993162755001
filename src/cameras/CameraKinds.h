#pragma once
// Enters the camera components into the kind registry, with the fields documents may set.
void RegisterCameraKinds();
