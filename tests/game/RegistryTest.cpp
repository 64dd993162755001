// The registry's entries: linked components read empty once gone, and an entry that must exist
// stops a checked build with its name.
#include <gtest/gtest.h>

#include "game/RegistryEntry.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

class Panel : public platform::Component {};
struct Manager {
    int value = 7;
};

}  // namespace

TEST(Registry, ALinkedEntryReadsEmptyOnceItsComponentIsGone) {
    platform::World world;
    registry::Linked<Panel> entry{"panel"};
    EXPECT_FALSE(entry);
    platform::SceneObject& object = platform::SceneObject::Create("Panel");
    Panel& panel = object.AddComponent<Panel>();
    entry = &panel;
    EXPECT_EQ(entry.Get(), &panel);
    EXPECT_EQ(&entry.Required(), &panel);
    platform::DestroyImmediate(&object);
    EXPECT_FALSE(entry);
    EXPECT_EQ(entry.Get(), nullptr);
}

TEST(Registry, AnEntryThatMustExistStopsACheckedBuildWithItsName) {
    registry::Owned<Manager> owned{"audioManager"};
    EXPECT_EQ(owned.get(), nullptr);
#if TOLVEK_CHECKED
    EXPECT_DEATH((void)owned->value, "The entry audioManager is empty");
#else
    EXPECT_THROW((void)owned->value, std::logic_error);
#endif
    owned = std::make_shared<Manager>();
    EXPECT_EQ(owned->value, 7);
}
