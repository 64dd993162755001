#pragma once
// Draws the mesh of the object's MeshFilter with its materials (one material for the whole mesh;
// the first one is used). Static geometry can be merged into batches (see StaticBatching.h); a
// batched renderer is drawn by its batch until it moves or stops being live.
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

class StaticBatch;

class MeshRenderer : public Renderer {
public:
    // The mesh bounds placed by the object's transform; an empty box at the object's position
    // when there is no mesh.
    Bounds bounds() const override;
    // The mesh of the MeshFilter on the same object, or null.
    const Mesh* mesh() const;

    // Marks the renderer as part of the static city: StaticBatching may merge it.
    bool isStatic = false;

    // The batch drawing it, or null (set by StaticBatching).
    StaticBatch* batch() const { return pBatch; }
    void SetBatch(StaticBatch* aBatch) { pBatch = aBatch; }

private:
    StaticBatch* pBatch = nullptr;
};

}  // namespace platform
