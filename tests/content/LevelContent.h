#pragma once
// The generated game content (the model kit's templates and the city's scenes) loaded through
// the resource store, and walks over object trees that see inactive objects too.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace content {

// A headless world with the resource store on the shipped assets and the build's generated
// content.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads a scene at once; fails the test when it cannot.
    void LoadScene(std::string_view aName);

    platform::World world;
    platform::FrameLoop loop{world, {}};
};

// The root object of that name (active or not), or null.
platform::SceneObject* Root(const platform::World& aWorld, std::string_view aName);
// The direct child of that name (active or not), or null.
platform::SceneObject* Child(const platform::SceneObject* aParent, std::string_view aName);
// A path of child names below aParent ("Tank/TankTurret"), or null.
platform::SceneObject* Path(const platform::SceneObject* aParent, std::string_view aPath);
// The first object of that name in the subtree, depth first, or null.
platform::SceneObject* Search(const platform::SceneObject* aParent, std::string_view aName);
std::vector<platform::SceneObject*> Descendants(const platform::SceneObject* aParent);
// The part of a name before its first "_".
std::string Prefix(std::string_view aName);

}  // namespace content
