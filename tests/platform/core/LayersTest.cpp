/*
 * Checks the table of layer names in both directions. Names are case-sensitive, an unknown name
 * gives -1 and an unnamed number an empty string. LayerMask skips unknown names, so the mask is 1
 * + 2048.
 */
#include "platform/core/Layers.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Layers, NamesAndNumbersRoundTripAndUnknownsAreRejected) {
    for (int layer = 0; layer < Layer::Count; ++layer) {
        const auto name = LayerToName(layer);
        if (!name.empty()) {
            EXPECT_EQ(NameToLayer(name), layer) << name;
        }
    }
    EXPECT_EQ(NameToLayer("Vehicles"), 15);
    EXPECT_EQ(NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(NameToLayer("vehicles"), -1);
    EXPECT_EQ(NameToLayer(""), -1);
    EXPECT_EQ(LayerToName(3), "");
    EXPECT_EQ(LayerToName(32), "");
    EXPECT_EQ(LayerMask({"Default", "Enemies", "Nothing"}), (1u << 0) | (1u << 11));
}
