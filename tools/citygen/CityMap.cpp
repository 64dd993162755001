/*
 * Paints rectangles given in metres into a fixed square grid of cells, then samples that grid into
 * a PNG. Painting overwrites one byte per cell, so the order of calls decides what shows where
 * areas overlap. Encoding leaves the grid unchanged, so painting can go on after a picture is
 * taken.
 */
#include "CityMap.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

CityMap::CityMap(double aExtent) : pExtent(aExtent), pCells(static_cast<std::size_t>(kCells) * kCells, Grass) {}

void CityMap::Fill(double aX0, double aZ0, double aX1, double aZ1, Kind aKind) {
    const auto cell = [&](double aMetres) {
        // Puts the origin in the middle of the grid: with an extent of 2048, 0 m gives cell 512
        // and 1024 m gives 1024, which the clamp pulls back to 1023.
        return std::clamp(static_cast<int>(std::floor((aMetres / pExtent + 0.5) * kCells)), 0, kCells - 1);
    };
    const int x0 = cell(aX0), x1 = cell(aX1), z0 = cell(aZ0), z1 = cell(aZ1);
    // Both end cells belong to the rectangle, so even a very thin one paints a cell.
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) pCells[static_cast<std::size_t>(z) * kCells + static_cast<std::size_t>(x)] = aKind;
}

void CityMap::Mark(double aX, double aZ) {
    // About 6.8 cells to either side whatever the extent; at the origin the mark covers cells 505
    // to 518.
    const double r = pExtent / 150;
    Fill(aX - r, aZ - r, aX + r, aZ + r, MissionMark);
}

std::string CityMap::Png(int aSize) const {
    // Indexed by the cell's Kind, so the rows must keep the order of the enum.
    static const std::uint8_t colours[][3] = {{88, 140, 70},  {62, 64, 70},  {178, 174, 166}, {70, 130, 62},
                                              {150, 110, 90}, {96, 110, 130}, {230, 60, 50}};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(aSize) * static_cast<std::size_t>(aSize) * 3);
    for (int y = 0; y < aSize; ++y) {
        const int z = (aSize - 1 - y) * kCells / aSize;  // north up
        for (int x = 0; x < aSize; ++x) {
            const std::uint8_t kind = pCells[static_cast<std::size_t>(z) * kCells + static_cast<std::size_t>(x * kCells / aSize)];
            std::copy(colours[kind], colours[kind] + 3, pixels.begin() + (static_cast<std::ptrdiff_t>(y) * aSize + x) * 3);
        }
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* aContext, void* aData, int aLength) {
            static_cast<std::string*>(aContext)->append(static_cast<const char*>(aData), static_cast<std::size_t>(aLength));
        },
        &png, aSize, aSize, 3, pixels.data(), aSize * 3);
    return png;
}
