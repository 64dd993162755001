// Input recordings: every event survives the file, a recorded run replays to the same world, and a
// damaged recording is refused with its document and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/WorldHash.h"
#include "platform/input/InputTape.h"

namespace {

using platform::InputEvent;
using Kind = InputEvent::Kind;

// Floats are compared exactly, not within a tolerance, so the written text has to carry enough
// digits to give the same value back.
bool SameEvent(const InputEvent& aLeft, const InputEvent& aRight) {
    return aLeft.kind == aRight.kind && aLeft.name == aRight.name && aLeft.code == aRight.code &&
           aLeft.value == aRight.value && aLeft.position == aRight.position;
}

// Moves by the keys it reads, with a little randomness, so a run depends on input and seed.
class Walker : public platform::Component {
    // The step is summed afresh each frame from held state and one random draw. With the key up,
    // the axis at 0.75 and the pointer at x = 300 it is 0 + 0.375 + 0.3 = 0.675, plus up to 0.01.
    // Any difference in input or seed therefore piles up in the position, which the world hash
    // then shows.
    void Update() override {
        const platform::InputState& input = platform::World::Current().input();
        float step = input.GetKey(32) ? 1.0f : 0.0f;
        step += input.GetVirtualAxis("Horizontal") * 0.5f;
        step += input.pointerPosition().x * 0.001f;
        transform().Translate({step + platform::Random::Range(0.0f, 0.01f), 0, 0});
    }
};

}  // namespace

TEST(InputTape, EveryEventKindAndMemberSurvivesTheFile) {
    platform::InputTape tape;
    tape.seed = 42;
    tape.length = 900;
    tape.mission = 3;
    tape.clock = 1798761600123;
    std::vector<InputEvent> events;
    // Covers the kinds by number, from 0 up to ControllerDisconnected, so a kind numbered after
    // that one is tested only if this bound moves with it. The members vary with the kind: code
    // runs from -3 through 0 upwards, and 0.1f times the kind is mostly a fraction that binary
    // floats cannot hold exactly. The name needs both JSON escaping and UTF-8.
    for (int kind = 0; kind <= static_cast<int>(Kind::ControllerDisconnected); ++kind)
        events.push_back({static_cast<Kind>(kind),
                          "Name \"quoted\" é",
                          kind - 3,
                          0.1f * static_cast<float>(kind),
                          {1.5f * static_cast<float>(kind), -0.25f}});
    events.push_back({Kind::KeyDown, "", 0, 0.0f, {}});  // nothing but its kind
    tape.frames.push_back({3, events});
    // The hash starts with zero digits on purpose, because the file holds it as exactly 16
    // hexadecimal digits and dropped zeros would make it unreadable. Frame numbers may leave gaps,
    // as 3 to 90 does.
    tape.frames.push_back({90, {{Kind::Axis, "Vertical", 0, -1.0f, {}}}, 0x00ff00ff12345678ull});

    const platform::InputTape back = platform::InputTape::Parse(tape.Text(), "run.input");
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.length, 900);
    EXPECT_EQ(back.mission, 3);
    EXPECT_EQ(back.clock, 1798761600123);
    EXPECT_FALSE(
        platform::InputTape::Parse("{\"format\":\"tolvek-input\",\"version\":1,\"seed\":1}", "run.input")
            .mission)
        << "the run's length and mission are optional";
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].frame, 3);
    EXPECT_EQ(back.frames[1].frame, 90);
    // A frame recorded without a fingerprint must come back without one; a hash of 0 would be
    // compared during a replay.
    EXPECT_FALSE(back.frames[0].hash);
    EXPECT_EQ(back.frames[1].hash, 0x00ff00ff12345678ull);
    ASSERT_EQ(back.frames[0].events.size(), events.size());
    for (std::size_t index = 0; index < events.size(); ++index)
        EXPECT_TRUE(SameEvent(back.frames[0].events[index], events[index])) << index;
    // Also covers what was not compared one by one, such as the axis event of frame 90.
    EXPECT_EQ(back.Text(), tape.Text());
}

TEST(InputTape, ARecordedRunReplaysToTheSameWorldWhateverTheDevicesDo) {
    // Plays 120 frames in a world of its own and returns the hash of its transforms. The random
    // generator is not part of the world, so it is seeded anew for each run; otherwise a second
    // run would go on from where the first left off. The tap decides the role: a recorder, a
    // replay, or null for the plain devices.
    const auto run = [](platform::InputTap* aTap, bool aRecorded, std::uint64_t aSeed = 7) {
        platform::World world;
        platform::Random::Seed(aSeed);
        platform::FrameLoop loop(world, platform::FrameSystems{.inputTap = aTap});
        platform::SceneObject::Create("Walker").AddComponent<Walker>();
        for (int frame = 0; frame < 120; ++frame) {
            platform::InputQueue& queue = world.inputQueue();
            if (aRecorded) {
                if (frame == 10) queue.PressKey(32);
                if (frame == 40) queue.ReleaseKey(32);
                if (frame == 50) queue.SetAxis("Horizontal", 0.75f);
                if (frame == 60) queue.MovePointer({300, 20});
            } else if (frame % 7 == 0) {
                queue.PressKey(32);  // a device pressing away during the replay is not heard
            }
            loop.RunFrame(1.0 / 60.0);
        }
        return platform::HashTransforms(world);
    };
    platform::InputTape tape;
    platform::InputRecorder recorder(tape);
    const std::uint64_t recorded = run(&recorder, true);
    // The tape counts frames from 1, so the input queued at loop indexes 10, 40, 50 and 60 lands
    // in frames 11, 41, 51 and 61. With the fingerprints the order is 11, 41, 51, 60, 61, 120,
    // which makes index 3 the bare fingerprint of frame 60.
    ASSERT_EQ(tape.frames.size(), 6u);  // four with events, frames 60 and 120 with their fingerprints
    EXPECT_TRUE(tape.frames[3].hash && tape.frames[3].frame == 60 && tape.frames[3].events.empty());

    // The replay runs from the parsed text and not from the tape in memory, so a loss in the file
    // would show up as a different world.
    const platform::InputTape loaded = platform::InputTape::Parse(tape.Text(), "run.input");
    platform::InputReplay replay(loaded);
    EXPECT_EQ(run(&replay, false), recorded);
    EXPECT_TRUE(replay.finished());
    EXPECT_FALSE(replay.partedAt()) << "the fingerprint of frame 60 agreed";
    // The same events with seed 8 give other random steps. The run still goes on through the
    // fingerprint of frame 120, yet partedAt keeps the first frame that disagreed.
    platform::InputReplay other(loaded);
    run(&other, false, 8);
    EXPECT_EQ(other.partedAt(), 60) << "another seed: the first fingerprint tells";
    // The seed is 7 here as in the recorded run, so the difference comes from input alone: the key
    // goes down at index 0 and is never released.
    EXPECT_NE(run(nullptr, false), recorded) << "the devices alone make another run";
}

TEST(InputTape, ADamagedRecordingIsRefusedWithItsLine) {
    const std::string header = "{\"format\":\"tolvek-input\",\"version\":1,\"seed\":1}\n";
    // Each message is only the beginning of what is expected. For text that is no JSON it stops
    // after the line number, as the rest is the JSON reader's own wording.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "run.input: empty, not an input recording"},
        {"not json\n", "run.input:1: "},
        {"[1, 2]\n", "run.input:1: a line holds one JSON object"},
        {"{\"format\":\"other\",\"version\":1,\"seed\":1}\n", "run.input:1: not an input recording"},
        {"{\"format\":\"tolvek-input\",\"version\":2,\"seed\":1}\n",
         "run.input:1: an input recording of another version"},
        {"{\"format\":\"tolvek-input\",\"version\":1}\n", "run.input:1: no \"seed\""},
        {"{\"format\":\"tolvek-input\",\"version\":1,\"seed\":1,\"frames\":-5}\n",
         "run.input:1: \"frames\" is negative"},
        {"{\"format\":\"tolvek-input\",\"version\":1,\"seed\":1,\"mission\":0}\n",
         "run.input:1: \"mission\" is not a mission number"},
        {header + "{\"frame\":5,\"events\":[]}\n{\"frame\":5,\"events\":[]}\n",
         "run.input:3: frame 5 does not come after frame 5"},
        {header + "\n{\"frame\":-1,\"events\":[]}\n", "run.input:3: \"frame\" is negative"},
        {header + "{\"frame\":1,\"events\":[{\"kind\":\"Jump\"}]}\n",
         "run.input:2: unknown event kind \"Jump\""},
        {header + "{\"frame\":1,\"events\":[{\"kind\":\"KeyDown\",\"code\":\"32\"}]}\n",
         "run.input:2: \"code\" is not an integer"},
        {header + "{\"frame\":1,\"events\":[{\"kind\":\"KeyDown\",\"code\":99999999999}]}\n",
         "run.input:2: \"code\" is out of range"},
        {header + "{\"frame\":1,\"events\":[{\"kind\":\"PointerMove\",\"position\":[1]}]}\n",
         "run.input:2: \"position\" is not [x, y]"},
        {header + "{\"frame\":1,\"events\":[{\"kind\":\"KeyDown\",\"colour\":1}]}\n",
         "run.input:2: unknown event member \"colour\""},
        {header + "{\"frame\":1,\"events\":{}}\n", "run.input:2: \"events\" is not a list"},
        {header + "{\"frame\":1,\"events\":[],\"hash\":\"12\"}\n",
         "run.input:2: \"hash\" is not 16 hexadecimal digits"},
    };
    for (const auto& c : cases) {
        try {
            (void)platform::InputTape::Parse(c.text, "run.input");
            // Records the failure and goes on, so one recording wrongly accepted does not hide the
            // cases after it.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const platform::InputTapeError& error) {
            // rfind with position 0 can match only at the start, so 0 means that the error begins
            // with the message.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    // A blank line with a Windows line end is skipped as well, and a recording with no frames is
    // valid.
    EXPECT_EQ(platform::InputTape::Parse(header + "\r\n", "run.input").frames.size(), 0u);
}
