#pragma once
// What the graphics back end keeps for a mesh or a texture (buffers, texture names). The asset
// owns it and frees it with itself; the null renderer never makes one.
#include <cstdint>
#include <memory>

namespace platform {

class GpuResource {
public:
    virtual ~GpuResource() = default;
    // The asset version the resource was made from; a newer asset is uploaded again.
    std::uint64_t version = 0;
};

// The back end's slot on an asset.
struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
};

}  // namespace platform
