/*
 * Plays effects and music through the audio manager and reads back the sources it makes: volume,
 * mute, loop and lifetime. A play call turns a name into a clip, puts a source on the audio object
 * or on a given object, and enters it in the effects list or the music list; the lookup, stop,
 * mute and volume calls work on those lists. Time passes only through the fixture's Frames, which
 * runs the frame loop and then the manager's Update. The player's settings are static, so the
 * fixture sets them before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/KeyCodes.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using platform::AudioRolloffMode;
using platform::AudioSource;
using platform::LogLevel;
using platform::SceneObject;

// Eight such frames are 0.133 s, just past the end of a 0.1 s clip. The lifetime tests count in
// these steps.
constexpr double kFrame = 1.0 / 60.0;

// One record for each case. Default is the fallback, Weapon sets every known key plus one to be
// ignored, and Bare has only an unknown key. Engine has a fall-off text that means nothing, Twice
// has a positive loop count, and Broken has a float where a whole number is needed.
const std::string kSoundSets =
    "SoundSet_Begin\r\n"
    "Default [#Volume:0.8, #Loop:0, #Pitch:1.0, #DopplerLevel:0.5, #RolloffMode:Logarithmic, "
    "#MinDistance:6.0, "
    "#MaxDistance:80.0, #PanLevel:1.0, #Spread:0.0]\r\n"
    "Weapon [#Volume:0.5, #Loop:0, #Pitch:1.2, #DopplerLevel:0.0, #RolloffMode:Logarithmic, "
    "#MinDistance:8.0, "
    "#MaxDistance:120.0, #PanLevel:0.8, #Spread:30.0, #Comment:ignored]\r\n"
    "Bare [#Colour:blue]\r\n"
    "Engine [#Loop:-1, #RolloffMode:Curved]\r\n"
    "Twice [#Loop:2]\r\n"
    "Broken [#Volume:1.0, #Loop:1.0]\r\n"
    "SoundSet_End\r\n"
    "Misc_Begin\r\n"
    "MusicVolume 0.7\r\n"
    "MusicPauseVolume 0.3\r\n"
    "Misc_End\r\n";

// Listens to the sound switch as the settings panel does.
class RecordingSettings {
public:
    // The listener keeps this object's address, so the object must outlive the manager's event.
    // The fixture destroys the manager first.
    void Listen(AudioManager& aAudio) {
        aAudio.onAllSoundToggled.AddListener([this] { ++refreshes; });
    }
    // Goes up once for each switch of all sound, so a test can tell a single notice from a
    // repeated one.
    int refreshes = 0;
};

// A silent run: the engine without a device keeps every source's time, a temporary assets folder
// with short clips, the test documents with the sound sets, an in-memory store for the save.
class Audio : public ::testing::Test {
protected:
    // The order counts: the folder, clips and store come first, then the documents, then the
    // player's settings, which must follow Initialize to hold whatever the documents bring. The
    // manager is made last, when all it may read is in place.
    void SetUp() override {
        platform::Resources::SetRoot(folder.Path());
        // 800 sample frames last 0.1 s, so the clips have 8000 a second. The folder and the _SFX
        // or _MSC ending are part of the path the manager builds from a short name.
        WriteClip("Audio/SFX/Interface/Select_SFX.wav", 800);  // 0.1 s
        WriteClip("Audio/SFX/Weapons/M4Fire_SFX.wav", 800);
        WriteClip("Audio/SFX/Effects/FireLoop_SFX.wav", 800);
        WriteClip("Audio/Music/GameMusic_MSC.wav", 8000);  // 1 s
        WriteClip("Audio/Boss/Roar_SFX.wav", 800);         // in the bundle form
        platform::KeyValueStore::OpenInMemory();
        Data::Initialize(test::kGlobalsText, test::kSharedText + kSoundSets);
        Data::sfx = Data::music = true;
        Data::muteAllSound = false;
        Data::sfxVolume = 1.0f;
        Data::musicVolume = 1.0f;
        GameData::soundDebug = false;
        manager = std::make_unique<AudioManager>();
        settings.Listen(*manager);
    }

    // The manager goes first, while the world, the engine and the store it worked with still
    // exist.
    void TearDown() override {
        manager.reset();
        GameData::soundDebug = false;
        Data::sfx = Data::music = true;
        Data::muteAllSound = false;
        Data::sfxVolume = Data::musicVolume = 1.0f;
        platform::KeyValueStore::Close();
        platform::Resources::SetRoot(std::filesystem::path());
    }

    // aFrames counts sample frames of the clip, not frames of the game loop as in Frames.
    void WriteClip(const std::string& aPath, std::uint32_t aFrames) {
        const auto file = folder.Path() / aPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << test::SilentWav(aFrames);
    }

    // Frames as the game runs them: the frame loop, then the level script's step of the manager.
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            loop.RunFrame(kFrame);
            // Called by hand because the manager is a plain object here that the loop does not
            // know. One call for each frame makes the manager's count of steps equal to the count
            // of frames, which the pruning test relies on.
            manager->Update();
        }
    }

    // Gives null when the audio object is gone, as the manager holds it only through a Ref.
    static SceneObject* AudioObject() { return AudioManager::audioSceneObject.Get(); }
    // A missing object counts as having no sources, so the checks need no null test of their own.
    static std::size_t SourcesOn(const SceneObject* aObject) {
        return aObject ? aObject->GetComponents<AudioSource>().size() : 0;
    }

    test::TempDir folder;
    platform::World world;
    // No output device is opened, so the tests need no sound hardware. The engine still moves the
    // sources' time along.
    platform::AudioEngine engine{
        platform::AudioEngine::Settings{platform::AudioEngine::Output::None, {}, 44100, 64}};
    // Uses world and engine, so both must be declared before it.
    platform::FrameLoop loop{world, platform::FrameSystems{.audio = &engine}};
    RecordingSettings settings;
    // Declared last and therefore destroyed first, even if TearDown had not already released it.
    std::unique_ptr<AudioManager> manager;
};

TEST_F(Audio, TheAudioObjectCarriesTheListenerAndSurvivesSceneChanges) {
    SceneObject* object = AudioObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "GameAudio");
    EXPECT_TRUE(object->isPersistent());
    EXPECT_EQ(platform::AudioListener::active(), object->GetComponent<platform::AudioListener>());
    // Looping keeps this source from ending by itself, so only the scene change can remove
    // anything.
    manager->PlaySFX("Interface/Select", 1.0f, -1);
    SceneObject& level = SceneObject::Create("Level");
    manager->PlaySFX3D("Weapons/M4Fire", &level, "Weapon");
    ASSERT_EQ(manager->effectsAudioSources.size(), 2u);

    // Removes the objects that are not persistent: Level goes with its source, GameAudio stays.
    world.DestroySceneObjects();
    ASSERT_EQ(AudioObject(), object);
    const std::vector<AudioSource*> left = object->GetComponents<AudioSource>();
    ASSERT_EQ(left.size(), 1u) << "the flat effect stays with the audio object";
    EXPECT_EQ(manager->GetSFX("Select"), left.front());
    EXPECT_EQ(manager->GetSFX("M4Fire"), nullptr) << "the level's source went with the level";
    // Checked after the two lookups on purpose. It is the search for M4Fire that meets the dead
    // entry and takes the list from two to one.
    EXPECT_EQ(manager->effectsAudioSources.size(), 1u) << "the walk dropped the entry that was gone";
}

TEST_F(Audio, EffectsAndMusicStartWithThePlayersSettings) {
    // Each row gives the settings and the mute state they must lead to. The last row has both
    // switches on and is muted all the same, so muting everything outranks them; the two rows
    // before it show that each switch touches only its own kind.
    struct Case {
        const char* name;
        bool sfx, music, muteAll;
        float sfxVolume, musicVolume;
        bool effectMuted, musicMuted;
    };
    const Case cases[] = {
        {"all on", true, true, false, 0.8f, 0.6f, false, false},
        {"effects off", false, true, false, 1.0f, 1.0f, true, false},
        {"music off", true, false, false, 0.3f, 0.2f, false, true},
        {"everything muted", true, true, true, 1.0f, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are read when a source is made, so they have to be set before the play
        // calls.
        Data::sfx = c.sfx;
        Data::music = c.music;
        Data::muteAllSound = c.muteAll;
        Data::sfxVolume = c.sfxVolume;
        Data::musicVolume = c.musicVolume;

        AudioSource* effect = manager->PlaySFX("Interface/Select", 0.5f);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(&effect->sceneObject(), AudioObject());
        EXPECT_EQ(effect->clip->name(), "Select_SFX");
        // The call's volume is scaled by the player's: in the first row 0.8 x 0.5 gives 0.4, and
        // the music below gets 0.6 x 0.5 = 0.3.
        EXPECT_FLOAT_EQ(effect->volume, c.sfxVolume * 0.5f);
        EXPECT_EQ(effect->mute, c.effectMuted);
        EXPECT_TRUE(effect->isPlaying()) << "a muted effect still plays and keeps time";
        // Flat effects get fixed values here that do not come from a sound set. Music gets its own
        // priority, 1.
        EXPECT_EQ(effect->priority, 10);
        EXPECT_FLOAT_EQ(effect->minDistance, 50.0f);
        EXPECT_FLOAT_EQ(effect->dopplerLevel, 0.0f);
        EXPECT_FLOAT_EQ(effect->spatialBlend, 0.0f) << "flat";
        // No loop count was given, which means play once. The music below passes -1 and loops.
        EXPECT_FALSE(effect->loop);

        AudioSource* music = manager->PlayMusic("GameMusic", 0.5f, -1);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(&music->sceneObject(), AudioObject());
        EXPECT_EQ(music->clip->name(), "GameMusic_MSC");
        EXPECT_FLOAT_EQ(music->volume, c.musicVolume * 0.5f);
        EXPECT_EQ(music->mute, c.musicMuted);
        EXPECT_EQ(music->priority, 1);
        EXPECT_TRUE(music->loop);
        EXPECT_FLOAT_EQ(music->spatialBlend, 0.0f);
        // Clears both lists so that the next row starts with none of this row's sources.
        manager->StopAllAudio();
    }
}

TEST_F(Audio, MusicGoesOnTheObjectItIsGiven) {
    SceneObject& radio = SceneObject::Create("Radio");
    // The second argument picks the object that carries the source. Without a loop count the music
    // plays once, but it is entered in the music list like any other.
    AudioSource* music = manager->PlayMusic("GameMusic", &radio);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(&music->sceneObject(), &radio);
    EXPECT_EQ(manager->GetMusic("GameMusic"), music);
    EXPECT_FALSE(music->loop);
}

TEST_F(Audio, ClipsComeFromTheirKindsFolderOrTheBundleFormAndAreFoundByTheirOwnName) {
    AudioSource* select = manager->PlaySFX("Interface/Select", 1.0f, -1);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(manager->GetSFX("Interface/Select"), nullptr) << "lookups take the name without its folder";
    // Stopping by the full path finds nothing, so the source must still be there on the next line.
    manager->StopSFX("Interface/Select");
    EXPECT_EQ(manager->GetSFX("Select"), select);
    manager->StopSFX("Select");
    EXPECT_EQ(manager->GetSFX("Select"), nullptr);
    // A stopped source leaves the list at once, without waiting for a frame or for the pruning.
    EXPECT_TRUE(manager->effectsAudioSources.empty());

    // The first argument is the bundle and the second the path below Audio, so the clip is
    // Audio/Boss/Roar_SFX. The bundle's name is not added to the path, as the error text for Extra
    // below shows.
    AudioSource* roar = manager->PlaySFX("Boss", "Boss/Roar");
    ASSERT_NE(roar, nullptr) << "a bundle loads Audio/<name>_SFX";
    EXPECT_EQ(roar->clip->name(), "Roar_SFX");
    EXPECT_EQ(manager->PlaySFX("Boss/Roar"), nullptr) << "without a bundle the path is below Audio/SFX";

    platform::LogCapture log;
    // Counted before the failing calls and compared after them, so sources from earlier steps do
    // not matter.
    const std::size_t before = SourcesOn(AudioObject());
    EXPECT_EQ(manager->PlaySFX("Interface/Missing"), nullptr);
    EXPECT_EQ(manager->PlaySFX("Extra", "Interface/Missing", 1.0f), nullptr);
    EXPECT_EQ(manager->PlayMusic("Missing"), nullptr);
    EXPECT_EQ(manager->PlayMusic("Extra", "Missing"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[AudioManager] SFX sound not found: Audio/SFX/Interface/Missing_SFX"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[AudioManager] SFX sound not found in bundle Extra: Audio/Interface/Missing_SFX"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioManager] Music not found: Audio/Music/Missing_MSC"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[AudioManager] Music not found in bundle Extra: Audio/Missing_MSC"));
    EXPECT_EQ(SourcesOn(AudioObject()), before) << "nothing is created for a missing clip";
    manager->StopSFX("Missing");  // finds nothing, does nothing
    // The failed calls and the empty stop have not disturbed the list: the earlier effect is still
    // found.
    EXPECT_EQ(manager->GetSFX("Roar"), roar);
}

TEST_F(Audio, APositionalEffectTakesItsSoundSetAndAnUnknownSetFallsBackToDefault) {
    Data::sfxVolume = 0.6f;
    SceneObject& gun = SceneObject::Create("Gun");
    AudioSource* shot = manager->PlaySFX3D("Weapons/M4Fire", &gun, "Weapon");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(&shot->sceneObject(), &gun);
    // The set's volume times the player's: 0.5 x 0.6 = 0.3.
    EXPECT_FLOAT_EQ(shot->volume, 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(shot->pitch, 1.2f);
    EXPECT_FLOAT_EQ(shot->dopplerLevel, 0.0f);
    EXPECT_EQ(shot->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(shot->minDistance, 8.0f);
    EXPECT_FLOAT_EQ(shot->maxDistance, 120.0f);
    EXPECT_FLOAT_EQ(shot->spatialBlend, 0.8f);
    EXPECT_FLOAT_EQ(shot->spread, 30.0f);
    EXPECT_EQ(shot->priority, 10);
    EXPECT_FALSE(shot->loop);
    EXPECT_TRUE(shot->isPlaying());

    // A record without any known key: the positional defaults, at exactly the effects volume.
    AudioSource* bare = manager->PlaySFX3D("Weapons/M4Fire", &gun, "Bare");
    ASSERT_NE(bare, nullptr);
    // A set without a volume counts as 1, so just the player's 0.6 is left.
    EXPECT_FLOAT_EQ(bare->volume, 0.6f);
    EXPECT_FLOAT_EQ(bare->pitch, 1.0f);
    EXPECT_FLOAT_EQ(bare->dopplerLevel, 1.0f);
    EXPECT_EQ(bare->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(bare->minDistance, 5.0f);
    EXPECT_FLOAT_EQ(bare->maxDistance, 50.0f);
    EXPECT_FLOAT_EQ(bare->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(bare->spread, 0.0f);

    // An unknown text for the fall-off leaves it as it was; a negative loop loops.
    AudioSource* engineSound = manager->PlaySFX3D("Effects/FireLoop", &gun, "Engine");
    ASSERT_NE(engineSound, nullptr);
    // "Curved" is not a known fall-off, so the positional default stays, the same Linear as in the
    // Bare case.
    EXPECT_EQ(engineSound->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(engineSound->loop);

    // Runs the same calls with sound debugging off and on. The sources must be equal both times;
    // only the messages may differ.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "sound debug" : "quiet");
        GameData::soundDebug = debug;
        platform::LogCapture log;
        AudioSource* fallback = manager->PlaySFX3D("Weapons/M4Fire", &gun, "Medium");
        ASSERT_NE(fallback, nullptr);
        // Medium is not among these sets, so Default's 0.8 x 0.6 = 0.48 applies.
        EXPECT_FLOAT_EQ(fallback->volume, 0.8f * 0.6f) << "the Default record";
        EXPECT_FLOAT_EQ(fallback->minDistance, 6.0f);
        EXPECT_EQ(log.Contains(LogLevel::Warning,
                               "[AudioManager] There is not SoundSet for this sound : Medium "
                               "Reverting to default so stuff gets played!"),
                  debug);
        // The short form names the set after the sound.
        log.Clear();
        // Without a set name the sound's whole name, folder included, is looked up as the set. No
        // such set exists, so the Default record's distance of 6 is used and the warning names the
        // full path.
        AudioSource* own = manager->PlaySFX3D("Weapons/M4Fire", &gun);
        ASSERT_NE(own, nullptr);
        EXPECT_FLOAT_EQ(own->minDistance, 6.0f);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "for this sound : Weapons/M4Fire Reverting"), debug);

        // A missing object or clip plays nothing; without a bundle, only sound debugging tells.
        log.Clear();
        EXPECT_EQ(manager->PlaySFX3D("Weapons/M4Fire", nullptr, "Weapon"), nullptr);
        EXPECT_EQ(manager->PlaySFX3D("Weapons/Missing", &gun, "Weapon"), nullptr);
        // Two failures, the missing object and the missing clip, give two errors with debugging on
        // and none without. The count has to be taken before the bundle call below, which logs its
        // error in both passes.
        EXPECT_EQ(log.Count(LogLevel::Error), debug ? 2 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Error,
                               "[AudioManager] SFX sound not found: Audio/SFX/Weapons/Missing_SFX"),
                  debug);
        EXPECT_EQ(manager->PlaySFX3D("Extra", "Weapons/Missing", &gun, "Weapon"), nullptr);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error,
                         "[AudioManager] SFX sound not found in bundle Extra: Audio/Weapons/Missing_SFX"));
    }
    // Three sources were made before the loop, and each of its two passes added two, the fallback
    // and the short form: 3 + 2 x 2 = 7. The failed calls added none.
    EXPECT_EQ(SourcesOn(&gun), 7u);
}

TEST_F(Audio, ASoundSetEntryOfTheWrongKindIsAnErrorNamingTheSetAndKey) {
    SceneObject& gun = SceneObject::Create("Gun");
    // Caught by hand because the text of the error matters too: whoever edits the data needs the
    // set and the key to find the entry.
    try {
        // The set says "Loop" 1.0. The loop count must be a whole number, and a float is refused
        // even when its value is whole.
        manager->PlaySFX3D("Weapons/M4Fire", &gun, "Broken");
        FAIL() << "a float loop count is broken data";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("SoundSet Broken, key Loop"), std::string::npos)
            << error.what();
    }
    // The sound was asked for on an existing object with an existing clip, so the broken entry
    // alone stops it. Neither the object nor the list may keep a trace.
    EXPECT_EQ(SourcesOn(&gun), 0u) << "no half-made source is left behind";
    EXPECT_TRUE(manager->effectsAudioSources.empty());
}

TEST_F(Audio, SourcesEndAfterTheirLoopCountAndTheListsArePrunedEverySixtyFrames) {
    AudioSource* once = manager->PlaySFX("Interface/Select");           // 0.1 s
    // The loop count is the number of repeats after the first round, so 2 means three rounds, 0.3
    // s in all.
    AudioSource* thrice = manager->PlaySFX("Weapons/M4Fire", 1.0f, 2);  // 3 x 0.1 s
    AudioSource* forever = manager->PlaySFX("Effects/FireLoop", 1.0f, -1);
    SceneObject& gun = SceneObject::Create("Gun");
    // Reaches the same three rounds through the sound set, so it must end together with the source
    // above.
    AudioSource* twice = manager->PlaySFX3D("Weapons/M4Fire", &gun, "Twice");  // "Loop" 2 from the set
    ASSERT_TRUE(once && thrice && forever && twice);
    EXPECT_FALSE(once->loop);
    EXPECT_TRUE(thrice->loop);
    EXPECT_TRUE(twice->loop);
    // The sources free themselves during the test. A Ref turns empty then, while the plain
    // pointers may be used only as long as their Ref holds.
    const platform::Ref<AudioSource> onceRef(once), thriceRef(thrice), foreverRef(forever), twiceRef(twice);

    // 8/60 s = 0.133 s is past the first round of 0.1 s but before the end of the second.
    Frames(8);  // 0.13 s
    EXPECT_FALSE(onceRef) << "a one-shot source removes itself when its clip has played";
    ASSERT_TRUE(thriceRef);
    EXPECT_TRUE(thrice->isPlaying()) << "looping through its second round";
    // 17 frames so far, 0.283 s: still inside the third round, which ends at 0.3 s.
    Frames(9);  // 0.28 s
    EXPECT_TRUE(thriceRef) << "in its third round";
    EXPECT_TRUE(twiceRef);
    // 20 frames so far, 0.333 s: past the third round, so both counted sources are gone.
    Frames(3);  // 0.33 s
    EXPECT_FALSE(thriceRef);
    EXPECT_FALSE(twiceRef);
    EXPECT_TRUE(foreverRef);
    // Nothing has looked anything up since the sources ended, so no walk has dropped their entries
    // yet.
    EXPECT_EQ(manager->effectsAudioSources.size(), 4u)
        << "entries of sources that are gone wait for the pruning";

    // 20 steps are done, and 60 - 21 = 39 more make 59, one short of the pruning.
    Frames(AudioManager::LIST_CLEAN_TIME - 21);
    EXPECT_EQ(manager->effectsAudioSources.size(), 4u);
    Frames(1);  // the 60th step
    ASSERT_EQ(manager->effectsAudioSources.size(), 1u);
    EXPECT_EQ(manager->effectsAudioSources.front(), foreverRef);

    // Two seconds, twenty times the length of the clip.
    Frames(120);
    EXPECT_TRUE(foreverRef) << "a negative loop count plays until it is stopped";
    manager->StopSFX("FireLoop");
    // Stopping takes effect at once, but the source itself is freed only when a frame ends.
    Frames(1);
    EXPECT_FALSE(foreverRef);
}

TEST_F(Audio, TheTimedEndCountsGameTimeSoPauseHoldsIt) {
    // Held only by a Ref, because the source frees itself before the last check.
    const platform::Ref<AudioSource> once(manager->PlaySFX("Interface/Select"));
    world.clock().timeScale = 0.0f;
    // Half a second of frames is five times the clip's length. A removal that counted real time
    // would have happened by now.
    Frames(30);
    EXPECT_TRUE(once) << "removal waits while the game is paused";
    world.clock().timeScale = 1.0f;
    // 0.133 s of running time after the pause is enough for the whole 0.1 s clip.
    Frames(8);
    EXPECT_FALSE(once);
}

TEST_F(Audio, LookupsActOnTheNewestLiveCopyOnly) {
    Data::sfxVolume = 0.8f;
    AudioSource* older = manager->PlaySFX("Effects/FireLoop", 1.0f, -1);
    AudioSource* other = manager->PlaySFX("Interface/Select", 1.0f, -1);
    // A second copy of the first sound with another effect between them, so the lookup has to
    // search from the newest entry backwards and match the name.
    AudioSource* newer = manager->PlaySFX("Effects/FireLoop", 1.0f, -1);
    const platform::Ref<AudioSource> olderRef(older), newerRef(newer);
    EXPECT_EQ(manager->GetSFX("FireLoop"), newer);

    manager->SetSFXVolume("FireLoop", 0.5f);
    // The call for one sound scales by the player's volume, 0.5 x 0.8 = 0.4, and leaves the older
    // copy at 0.8.
    EXPECT_FLOAT_EQ(newer->volume, 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(older->volume, 0.8f);
    // Unlike the call for one sound, this one writes the value as it is, so a caller must pass the
    // final volume.
    manager->SetAllSFXVolume(0.5f);
    for (AudioSource* source : {older, other, newer}) EXPECT_FLOAT_EQ(source->volume, 0.5f) << "not scaled";

    platform::LogCapture log;
    manager->LogAllAudio();
    const auto entries = log.Entries();
    // Two headings and three effects, oldest first, then the music heading, which stays alone
    // because no music is playing.
    ASSERT_EQ(entries.size(), 6u);
    const char* expected[] = {"LogAllAudio:",
                              "SFX:",
                              "FireLoop_SFX on GameAudio",
                              "Select_SFX on GameAudio",
                              "FireLoop_SFX on GameAudio",
                              "Music:"};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].message, std::string("[AudioManager] ") + expected[i]);

    // Each stop takes the newest copy that is left: first newer, then older. The third call finds
    // none and does nothing.
    manager->StopSFX("FireLoop");
    EXPECT_FALSE(newer->isPlaying());
    EXPECT_TRUE(older->isPlaying());
    EXPECT_EQ(manager->GetSFX("FireLoop"), older) << "stopped at once, though freed at the end of the frame";
    manager->StopSFX("FireLoop");
    EXPECT_EQ(manager->GetSFX("FireLoop"), nullptr);
    manager->StopSFX("FireLoop");
    Frames(1);
    EXPECT_FALSE(olderRef);
    EXPECT_FALSE(newerRef);
    // The other effect was passed over by all three stops.
    EXPECT_EQ(manager->GetSFX("Select"), other);

    AudioSource* music = manager->PlayMusic("GameMusic");
    Data::musicVolume = 0.4f;
    manager->SetMusicVolume("GameMusic", 0.5f);
    // 0.5 x 0.4 = 0.2: the player's volume is read when the call is made, not when the music was
    // started.
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    EXPECT_EQ(manager->GetSFX("GameMusic"), nullptr) << "each kind looks in its own list";
}

TEST_F(Audio, StopAllAndMuteWalkEveryLiveSourceOfTheirList) {
    SceneObject& gun = SceneObject::Create("Gun");
    AudioSource* effect = manager->PlaySFX("Interface/Select", 1.0f, -1);
    // The Engine set has a negative loop count, so this source lasts until it is stopped.
    AudioSource* positional = manager->PlaySFX3D("Weapons/M4Fire", &gun, "Engine");
    AudioSource* music = manager->PlayMusic("GameMusic", 1.0f, -1);
    SceneObject& doomed = SceneObject::Create("Doomed");
    manager->PlaySFX3D("Weapons/M4Fire", &doomed, "Engine");
    // The object is only marked here and freed when a frame ends. No frame has run before the mute
    // below, so its source still exists and must be recognised as leaving.
    platform::Destroy(doomed);

    // Acts on the sources alone and leaves the player's settings as they are, which is why the
    // effect started afterwards is not muted.
    manager->MuteSFX(true);
    EXPECT_TRUE(effect->mute);
    EXPECT_TRUE(positional->mute);
    EXPECT_FALSE(music->mute) << "music is its own list";
    // Three effects were entered. The marked one is dropped and the flat and the positional one
    // remain.
    EXPECT_EQ(manager->effectsAudioSources.size(), 2u) << "the mute walk drops a source that is going";
    AudioSource* later = manager->PlaySFX("Interface/Select");
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->mute) << "a new source takes the settings, not the last mute";
    manager->MuteAllAudio(false);
    EXPECT_FALSE(effect->mute);
    manager->MuteAllAudio(true);
    EXPECT_TRUE(music->mute);

    // Taken before stopping, since the plain pointers must not be used once the frame has freed
    // the sources.
    const platform::Ref<AudioSource> musicRef(music), effectRef(effect), positionalRef(positional);
    manager->StopAllSFX();
    EXPECT_TRUE(manager->effectsAudioSources.empty());
    // Stopping the effects leaves the music list alone; StopAllAudio then empties it.
    EXPECT_EQ(manager->musicAudioSources.size(), 1u);
    manager->StopAllAudio();
    EXPECT_TRUE(manager->musicAudioSources.empty());
    Frames(1);
    EXPECT_FALSE(musicRef);
    EXPECT_FALSE(effectRef);
    EXPECT_FALSE(positionalRef);
    EXPECT_TRUE(AudioManager::audioSceneObject) << "stopping takes the sources, never the audio object";
}

TEST_F(Audio, PausingDucksTheMusicAndResumingRestoresThePlayersVolume) {
    Data::musicVolume = 0.4f;
    AudioSource* music = manager->PlayMusic("GameMusic", 1.0f, -1);
    // A reference into the loaded shared data, good only as long as the documents are not read
    // again.
    const DataDictionary& misc = Data::Shared->At("Misc").d();
    // Pause: the level script's volume, then the interface's duck.
    manager->SetAllMusicVolume(misc.At("MusicPauseVolume").f());
    // The second value replaces the first and is not multiplied with it: the result is 0.1, not
    // 0.3 x 0.1.
    manager->SetAllMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    // Resume: the level script's volume, then the player's own setting, never full volume.
    manager->SetAllMusicVolume(misc.At("MusicVolume").f());
    // Must be the last call on resuming. With the order turned round the music would stay at the
    // document's 0.7 instead of the player's 0.4.
    manager->SetAllMusicVolume(Data::musicVolume);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    AudioSource* later = manager->PlayMusic("GameMusic");
    ASSERT_NE(later, nullptr);
    // A new source gets 1.0 x 0.4, the same volume as the resumed one, so old and new music do not
    // differ in loudness.
    EXPECT_FLOAT_EQ(later->volume, 0.4f) << "music started later agrees";

    Data::musicVolume = 0.0f;  // a player who switched the music volume to nothing stays silent
    manager->SetAllMusicVolume(0.1f);
    // Zero is a valid setting and must not be taken for "not set", or resuming would bring the
    // music back.
    manager->SetAllMusicVolume(Data::musicVolume);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
}

TEST_F(Audio, TheMKeySwitchesAllSoundOffAndOnAndSavesEachTime) {
    AudioSource* effect = manager->PlaySFX("Interface/Select", 1.0f, -1);
    AudioSource* music = manager->PlayMusic("GameMusic", 1.0f, -1);

    // Press and release come in different frames here, to show which of the two switches the
    // sound.
    world.inputQueue().PressKey(platform::Key::Letter('m'));
    Frames(1);
    EXPECT_FALSE(Data::muteAllSound) << "pressing does nothing; releasing switches";
    world.inputQueue().ReleaseKey(platform::Key::Letter('m'));
    Frames(1);
    EXPECT_TRUE(Data::muteAllSound);
    // Both separate switches go off along with the general one, and these are the values the save
    // is checked for below.
    EXPECT_FALSE(Data::sfx);
    EXPECT_FALSE(Data::music);
    EXPECT_TRUE(effect->mute);
    EXPECT_TRUE(music->mute);
    // One switch gives one notice, even though it changes three settings and two sources.
    EXPECT_EQ(settings.refreshes, 1);
    const std::string saved = platform::KeyValueStore::GetString("Save");
    EXPECT_NE(saved.find("SFX false"), std::string::npos);
    EXPECT_NE(saved.find("Music false"), std::string::npos);
    AudioSource* later = manager->PlaySFX("Interface/Select");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->mute) << "new sources take the settings";

    // Press and release within one frame must count too, or a quick tap between two frames would
    // be lost.
    world.inputQueue().PressKey(platform::Key::Letter('m'));
    world.inputQueue().ReleaseKey(platform::Key::Letter('m'));
    Frames(1);
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_TRUE(Data::sfx);
    EXPECT_TRUE(Data::music);
    EXPECT_FALSE(effect->mute);
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(settings.refreshes, 2);
    // The store is read again after the second switch: a save made only when muting would still
    // hold "SFX false".
    EXPECT_NE(platform::KeyValueStore::GetString("Save").find("SFX true"), std::string::npos);
}

TEST_F(Audio, TheShippedSoundSetsAndGeneratedSoundsPlay) {
    const auto generated = platform::Resources::FindGeneratedDirectory();
    const auto assets = platform::Resources::FindAssetsDirectory();
    // These sounds are built separately, so a missing folder or file skips the test and does not
    // fail it.
    if (generated.empty() || !std::filesystem::exists(generated / "Audio/SFX/Interface/Select_SFX.wav"))
        GTEST_SKIP() << "the generated sounds are not built";
    // Replaces the temporary folder of SetUp, so from here the clips and data are the real ones.
    platform::Resources::SetRoot(assets);
    platform::Resources::SetGeneratedRoot(generated);
    const auto shared = platform::ReadWholeFile(assets / "Data/SharedData.txt");
    ASSERT_TRUE(shared);
    // Reads the documents again under a manager that already exists, so the following calls must
    // use the new sound sets and not those read in SetUp.
    Data::Initialize(test::kGlobalsText, *shared);
    SceneObject& car = SceneObject::Create("Car");
    platform::LogCapture log;
    EXPECT_NE(manager->PlaySFX("Interface/Select"), nullptr);
    EXPECT_NE(manager->PlayMusic("MainTheme", 1.0f, -1), nullptr);
    // Medium has to stay last in this list, because the lookup after the loop returns the newest
    // copy and its loop flag is then checked.
    for (const char* set : {"Default", "Weapon", "FireGun", "Impact", "Aiming", "CarAudio", "Medium"})
        EXPECT_NE(manager->PlaySFX3D("Weapons/M4Fire", &car, set), nullptr) << set;
    AudioSource* newest = manager->GetSFX("M4Fire");
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->loop) << "Medium loops";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
