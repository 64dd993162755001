#pragma once
// Enters the render module's component kinds in the kind registry: "MeshFilter", "MeshRenderer",
// "Camera", "Light", "ParticleSystem", "TrailRenderer", "LineRenderer", "PostProcessing". The
// program calls it once at start-up, with the other modules' lists.
namespace platform {

void RegisterRenderKinds();

}  // namespace platform
