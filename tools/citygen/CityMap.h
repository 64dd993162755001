#pragma once
// The top-down picture of the city for the map plane: the plan's ground kinds painted as flat
// colours, north (+z) at the top of the picture.
#include <cstdint>
#include <string>
#include <vector>

class CityMap {
public:
    enum Kind : std::uint8_t { Grass, Road, Sidewalk, Park, Building, Tall, MissionMark };

    // A square of aExtent metres centred on the origin.
    explicit CityMap(double aExtent);
    void Fill(double aX0, double aZ0, double aX1, double aZ1, Kind aKind);
    // A small marker at a mission area.
    void Mark(double aX, double aZ);
    // The picture as a PNG file of aSize x aSize pixels.
    std::string Png(int aSize) const;

private:
    static constexpr int kCells = 1024;
    double pExtent;
    std::vector<std::uint8_t> pCells;
};
