#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapper.h"

namespace test {

// A world whose frame loop runs the named input of a given document, one fixed frame at a time.
class InputFixture : public ::testing::Test {
protected:
    void Use(std::string_view aDocument) {
        loop.reset();
        mapper = std::make_unique<platform::InputMapper>(platform::InputMap::Parse(aDocument, "test.json"));
        loop = std::make_unique<platform::FrameLoop>(world, platform::FrameSystems{mapper.get()});
    }
    platform::InputQueue& queue() { return world.inputQueue(); }
    void Frame(double aSeconds = 0.1) { loop->RunFrame(aSeconds); }

    platform::World world;
    std::unique_ptr<platform::InputMapper> mapper;
    std::unique_ptr<platform::FrameLoop> loop;
};

}  // namespace test
