#pragma once
// Enters the drawing components into the kind registry ("MeshFilter", "MeshRenderer",
// "ParticleSystem", "Camera", "Light", "TrailRenderer", "LineRenderer", "PostProcessing"), with the
// fields documents may set and what a clone copies (meshes and materials are shared with the
// original, as instances share them).
namespace platform {

void RegisterRenderKinds();

}  // namespace platform
