// The generated sprite sheets and sounds: every sprite the game asks a sheet for is in its index
// with a visible rectangle inside the image, and every sound and music path the game plays, by
// fixed name or through the data, is a clip that decodes.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "content/ContentDocuments.h"
#include "data/DataDictionary.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/resources/Resources.h"
#include "services/AtlasManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The folder this build generated into.
fs::path GeneratedRoot() { return TOLVEK_GENERATED_DIR; }

// Puts every entry on a line of its own below the failure message, indented by two spaces. An
// empty list gives an empty string, so a passing check adds no text.
std::string Join(const std::vector<std::string>& aLines) {
    std::string text;
    for (const std::string& line : aLines) text += "\n  " + line;
    return text;
}

// An unknown set gives an empty list, the same as a set without records. Loops over the result
// then do nothing, which is why the tests first assert how many names were collected.
std::vector<std::string> Keys(std::string_view aSet) {
    std::vector<std::string> keys;
    if (const DataDictionary* set = content::Set(aSet))
        for (const auto& [key, entry] : *set) keys.push_back(key);
    return keys;
}

// One sheet as read from disk: the rectangles come from the .sheet index, the pixels from the
// .png. A non-empty error means the rest may be missing or half filled, so callers look at it
// before anything else.
struct Sheet {
    std::string error;
    int width = 0;
    int height = 0;
    // The pixel at column x and row y starts at byte (y * width + x) * 4, with its alpha in the
    // fourth byte.
    std::vector<unsigned char> pixels;                 // RGBA rows from the top
    std::map<std::string, std::vector<double>> rects;  // name -> x, y (from the bottom), width, height
};

// Reads the index first and the image second, and stops at the first failure. Failures come back
// as text in error, so a test can report one broken sheet and go on with the next.
Sheet LoadSheet(const std::string& aName) {
    Sheet sheet;
    const fs::path base = GeneratedRoot() / "Sprites" / aName;
    // An exception from reading, parsing or picking out the fields is turned into the error text
    // here, so a malformed index does not end the test that asked for the sheet.
    try {
        const platform::JsonValue index = platform::ParseJson(test::ReadFile(base.string() + ".sheet"));
        for (const platform::JsonValue& sprite : index.At("sprites").AsArray()) {
            // The count of numbers is not checked here; CheckSprite rejects a rectangle that does
            // not have exactly four.
            std::vector<double> rect;
            for (const platform::JsonValue& number : sprite.At("rect").AsArray())
                rect.push_back(number.AsFloat());
            // A name that occurs twice in the index keeps the rectangle read last.
            sheet.rects[sprite.At("name").AsString()] = rect;
        }
    } catch (const std::exception& error) {
        sheet.error = base.string() + ".sheet: " + error.what();
        return sheet;
    }
    const std::string png = test::ReadFile(base.string() + ".png");
    // Receives the channel count stored in the file. The last argument of the decoder, 4, forces
    // RGBA whatever that count is, and the alpha lookup in CheckSprite relies on it.
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                              static_cast<int>(png.size()), &sheet.width, &sheet.height, &channels, 4);
    // stb_image returns null when it cannot decode the data, and then there is no buffer to free.
    if (data == nullptr) {
        sheet.error = base.string() + ".png does not decode";
        return sheet;
    }
    // Width is widened before the multiplication so the byte count is computed in size_t, not int.
    // A 1024x512 image gives 1024 * 512 * 4 = 2097152 bytes.
    sheet.pixels.assign(data, data + static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    // The buffer belongs to stb_image and goes back through its own function, once the pixels have
    // been copied.
    stbi_image_free(data);
    return sheet;
}

// Problems of a sprite: missing, empty, outside the image or fully transparent.
std::string CheckSprite(const Sheet& aSheet, const std::string& aName) {
    // An empty result means the sprite is fine. The checks run from cheap to costly, and each one
    // relies on those before it having passed.
    const auto found = aSheet.rects.find(aName);
    if (found == aSheet.rects.end()) return aName + " is missing";
    const std::vector<double>& r = found->second;
    // The size is tested first, so the width and height at positions 2 and 3 exist when they are
    // read. A side shorter than one pixel counts as empty.
    if (r.size() != 4 || r[2] < 1 || r[3] < 1) return aName + " has an empty rectangle";
    // Keeps the pixel loop below inside the buffer. Touching the border is allowed: in an image
    // 256 wide, x 224 with width 32 ends at exactly 256 and passes.
    if (r[0] < 0 || r[1] < 0 || r[0] + r[2] > aSheet.width || r[1] + r[3] > aSheet.height)
        return aName + " lies outside the " + std::to_string(aSheet.width) + "x" +
               std::to_string(aSheet.height) + " image";
    // The rectangle counts y from the bottom while the pixel rows run from the top, so its upper
    // edge is flipped. With a height of 256, y 10 and a sprite height of 32, top is 256 - 42 = 214
    // and rows 214 to 245 are scanned.
    const int left = static_cast<int>(r[0]), top = aSheet.height - static_cast<int>(r[1] + r[3]);
    // The first pixel with an alpha above zero settles it, so a drawn sprite is rarely scanned to
    // its end.
    for (int y = top; y < top + static_cast<int>(r[3]); ++y)
        for (int x = left; x < left + static_cast<int>(r[2]); ++x)
            if (aSheet.pixels[(static_cast<std::size_t>(y) * aSheet.width + x) * 4 + 3] > 0) return "";
    // Reached only when every pixel of the rectangle has alpha 0.
    return aName + " shows nothing";
}

// What the game asks each sheet for: fixed names and names taken from the shared data.
std::map<std::string, std::vector<std::string>> RequiredSprites() {
    // Sheet name to sprite names. Names may repeat within a list, which only means a sprite is
    // checked more than once.
    std::map<std::string, std::vector<std::string>> required;
    // Indexing creates the entry, and std::map keeps references to its values valid when further
    // sheets are added.
    std::vector<std::string>& icons = required["Tolvek2Icons"];
    icons = {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg"};
    // The explosives share this sheet with the guns and use their record keys as sprite names.
    for (const std::string& explosive : Keys("Explosives")) icons.push_back(explosive);
    required["Tolvek2Interface"] = {"Hit1",       "Hit2",      "Hit3",      "DoubleKill",
                                    "TripleKill", "MultiKill", "UltraKill", "GodLikeKill"};
    required["Tolvek2Options"] = {"AudioOn", "AudioOff"};
    std::vector<std::string>& targets = required["Tolvek2Targets"];
    targets = {"Tolvek", "Traffic"};
    // A mission contributes the value of its target field, not its own key, so missions that share
    // a target add the same name again.
    for (const std::string& mission : Keys("Missions"))
        targets.push_back(content::StringField("Missions", mission, "target"));
    // Vehicles with "Traffic" anywhere in their key get no sprite of their own in this list; the
    // fixed "Traffic" entry is there already.
    for (const std::string& vehicle : Keys("Vehicles"))
        if (vehicle.find("Traffic") == std::string::npos) targets.push_back(vehicle);
    required["Tolvek2Crosshairs"] = {"DefaultOff", "DefaultOn", "SubMachineGunOff",  "SubMachineGunOn",
                                     "ShotgunOff", "ShotgunOn", "RocketLauncherOff", "RocketLauncherOn",
                                     "MiniGunOff", "MiniGunOn"};
    // Only the number of medals matters, not their keys: ten medals ask for Achievement1 to
    // Achievement10. Without medals the sheet is never entered in the map, and the count of eight
    // sheets in the first test fails.
    for (std::size_t n = 1; n <= Keys("Medals").size(); ++n)
        required["Tolvek2Achievements"].push_back("Achievement" + std::to_string(n));
    required["Tolvek2ShopItems"] = Keys("ShopItems");
    std::vector<std::string>& minimap = required["Tolvek2MinimapIcons"];
    for (const std::string& icon : Keys("MapIcons")) {
        // Only a flag that is present, is a boolean and is true asks for a sprite. The type is
        // tested before the value is read, since the field may be absent or hold another type.
        const DicEntry* flag = content::Record("MapIcons", icon)->Find("minimapIcon");
        if (flag != nullptr && flag->type() == EntryType::BOOL && flag->b())
            minimap.push_back("MinimapIcon" + icon);
    }
    return required;
}

// Collects every problem over all sheets before failing, so one run lists everything that needs
// regenerating.
TEST(GeneratedSpritesTest, EverySpriteTheGameAsksForIsVisibleInItsSheet) {
    // The required names come from the shared data, so nothing below means anything unless that
    // data loaded.
    ASSERT_EQ(content::SharedData().error, "");
    const auto required = RequiredSprites();
    // These counts catch lists that came out empty or short because a set was not found. Without
    // them the loops below would pass with nothing to check. Adding shop items or medals to the
    // data means changing the exact numbers here.
    ASSERT_EQ(required.size(), 8u);
    ASSERT_GE(required.at("Tolvek2Targets").size(), 25u);
    ASSERT_EQ(required.at("Tolvek2ShopItems").size(), 15u);
    ASSERT_EQ(required.at("Tolvek2Achievements").size(), 10u);
    ASSERT_GE(required.at("Tolvek2MinimapIcons").size(), 3u);
    std::vector<std::string> problems;
    for (const auto& [sheetName, names] : required) {
        const Sheet sheet = LoadSheet(sheetName);
        // A sheet that did not load is reported once, instead of once for each of its sprites.
        if (!sheet.error.empty()) {
            problems.push_back(sheet.error);
            continue;
        }
        // This loop is the one that can find a missing sprite; the loop after it walks the index
        // itself, so it sees only names that exist.
        for (const std::string& name : names)
            if (const std::string problem = CheckSprite(sheet, name); !problem.empty())
                problems.push_back(sheetName + ": " + problem);
        // Every sprite of the sheet, asked for or not, is drawn and in the image.
        for (const auto& [name, rect] : sheet.rects)
            if (const std::string problem = CheckSprite(sheet, name); !problem.empty())
                problems.push_back(sheetName + ": " + problem);
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Compares each pair of rectangles once, which is cheap enough for sheets of this size and needs
// no sorting.
TEST(GeneratedSpritesTest, SpritesOfASheetDoNotOverlap) {
    for (const auto& [sheetName, names] : RequiredSprites()) {
        const Sheet sheet = LoadSheet(sheetName);
        ASSERT_EQ(sheet.error, "");
        // Filled in the map's order, so the numbers i and j in a failure message are positions in
        // the alphabetical list of the sheet's sprite names.
        std::vector<std::vector<double>> rects;
        for (const auto& [name, rect] : sheet.rects) rects.push_back(rect);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const auto& a = rects[i];
                const auto& b = rects[j];
                // Two rectangles are apart if one ends before the other begins on at least one
                // axis. Shared edges count as apart: x 0 with width 32 and x 32 give 32 <= 32.
                const bool apart =
                    a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
                EXPECT_TRUE(apart) << sheetName << ": sprites " << i << " and " << j << " overlap";
            }
    }
}

// The game's own lookups find the generated files where the build put them: the atlases through
// the resource store, the clips by their resource paths.
class GameLookupTest : public ::testing::Test {
protected:
    // Both roots have to be set before an atlas or clip is requested, because the lookups in these
    // tests go through the resource store and not through file paths.
    void SetUp() override {
        platform::Resources::SetRoot(content::AssetsRoot());
        platform::Resources::SetGeneratedRoot(GeneratedRoot());
    }
    // The root is static state that outlives the fixture, so it is pointed back at the directory
    // the store finds by itself for the tests that follow.
    void TearDown() override { platform::Resources::SetRoot(platform::Resources::FindAssetsDirectory()); }
};

TEST_F(GameLookupTest, EveryAtlasGivesEverySpriteTheGameAsksFor) {
    // Has to exist before Initialize, so that warnings logged while the atlases load are counted
    // at the end of the test.
    const platform::LogCapture log;
    AtlasManager::Initialize();
    // Maps each sheet name of RequiredSprites to the static member that holds its atlas. A sheet
    // added there but not here makes at() throw, which fails the test.
    const std::map<std::string, const std::shared_ptr<Atlas>*> atlases = {
        {"Tolvek2Icons", &AtlasManager::tolvek2IconsAtlas},
        {"Tolvek2Interface", &AtlasManager::tolvek2InterfaceAtlas},
        {"Tolvek2Options", &AtlasManager::tolvek2OptionsAtlas},
        {"Tolvek2Targets", &AtlasManager::tolvek2TargetsAtlas},
        {"Tolvek2Crosshairs", &AtlasManager::tolvek2CrosshairsAtlas},
        {"Tolvek2Achievements", &AtlasManager::tolvek2AchievementsAtlas},
        {"Tolvek2ShopItems", &AtlasManager::tolvek2ShopItemsAtlas},
        {"Tolvek2MinimapIcons", &AtlasManager::tolvek2MinimapIconsAtlas}};
    std::vector<std::string> problems;
    for (const auto& [sheet, names] : RequiredSprites()) {
        const std::shared_ptr<Atlas>& atlas = *atlases.at(sheet);
        ASSERT_NE(atlas, nullptr) << sheet;
        for (const std::string& name : names) {
            const std::shared_ptr<const platform::Sprite> sprite = atlas->Get(name);
            // The null check comes first, because the branch after it reads through the sprite
            // pointer. A sprite also needs a texture with pixels and a rectangle of some width.
            if (sprite == nullptr) problems.push_back(sheet + ": no " + name);
            else if (sprite->texture == nullptr || sprite->texture->pixels().empty() ||
                     sprite->rect.width <= 0)
                problems.push_back(sheet + ": " + name + " has no image");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
    // Covers loading as well as every Get above: a lookup that succeeds but logs a complaint still
    // fails the test.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
}

// Every effect path the game plays: the fixed names of the code and those the data builds.
std::vector<std::string> RequiredEffects() {
    // Paths are relative to the SFX folder and lack the "_SFX" ending; the callers add both.
    std::vector<std::string> effects = {"Interface/Achievement",
                                        "Interface/Back",
                                        "Interface/Buy",
                                        "Interface/DeathJingle",
                                        "Interface/Equip",
                                        "Interface/GadgetBulletTime",
                                        "Interface/GadgetCashMagnet",
                                        "Interface/GadgetHolyPigeon",
                                        "Interface/GadgetPainKiller",
                                        "Interface/GadgetRabbitsFoot",
                                        "Interface/GameOver",
                                        "Interface/GetReadyJingle",
                                        "Interface/HighScore",
                                        "Interface/Hit",
                                        "Interface/LowHealth",
                                        "Interface/Pause",
                                        "Interface/PickUpAmmo",
                                        "Interface/Quit",
                                        "Interface/Respawn",
                                        "Interface/Results",
                                        "Interface/Retry",
                                        "Interface/RollOver",
                                        "Interface/ScoreLarge",
                                        "Interface/Select",
                                        "Interface/StartGame",
                                        "Interface/StopTolvekTime",
                                        "Interface/Submit",
                                        "Interface/Toggle",
                                        "Interface/Trophy",
                                        "Interface/UnEquip",
                                        "Interface/UnPause",
                                        "Interface/Unavailable",
                                        "Interface/Unlocked",
                                        "Interface/VehicleExit",
                                        "Interface/VictoryJingle",
                                        "Interface/Warning",
                                        "Characters/Tolvek/TolvekJump",
                                        "Characters/Tolvek/TolvekLand",
                                        "Characters/Tolvek/TolvekSwitchWeapon",
                                        "Characters/Tolvek/RopeShoot",
                                        "Characters/Tolvek/RopeFly",
                                        "Effects/FireLoop",
                                        "Effects/JetPackIgnition",
                                        "Effects/JetPackOff",
                                        "Effects/JetPackThrust",
                                        "Weapons/Aim",
                                        "Weapons/FiftyCaliberFire",
                                        "Weapons/M4Fire",
                                        "Weapons/MagnumFire",
                                        "Weapons/MissileTurretShot",
                                        "Weapons/TankShot",
                                        "Vehicles/Brake",
                                        "Vehicles/F22Loop",
                                        "Vehicles/HeavyHelicopterLoop",
                                        "Vehicles/HelicopterLoop",
                                        "Vehicles/TankDriving",
                                        "Vehicles/TankLoop",
                                        "Misc/AmbientTraffic"};
    // Adds twelve clips, numbered 1 to 4 for each of the three names.
    for (int n = 1; n <= 4; ++n) {
        effects.push_back("Characters/Tolvek/TolvekHit" + std::to_string(n));
        effects.push_back("Characters/Tolvek/TolvekDeath" + std::to_string(n));
        effects.push_back("Characters/Enemies/EnemyHit" + std::to_string(n));
    }
    const auto field = [](std::string_view aSet, const std::string& aRecord, std::string_view aField) {
        return content::StringField(aSet, aRecord, aField);
    };
    // The weapon field is spelled "Sound" with a capital, unlike "sound" in the other sets.
    for (const std::string& weapon : Keys("Weapons"))
        effects.push_back("Weapons/" + field("Weapons", weapon, "Sound"));
    for (const std::string& explosive : Keys("Explosives"))
        effects.push_back("Weapons/" + field("Explosives", explosive, "sound"));
    // "Name_N" plays one of Name1 .. Name(N-1).
    for (const std::string_view set : {"Explosions", "Impacts"}) {
        for (const std::string& record : Keys(set)) {
            const std::string sound = field(set, record, "sound");
            // Both spellings of "no sound" are skipped, or the list would ask for a clip named
            // "None" or for a bare folder.
            if (sound == "None" || sound.empty()) continue;
            // Searches from the end, so only the last underscore separates the number and earlier
            // ones stay part of the name.
            const std::size_t underscore = sound.rfind('_');
            if (underscore == std::string::npos) {
                effects.push_back("Effects/" + sound);
                continue;
            }
            // "Boom_4" gives Boom1, Boom2 and Boom3. If no number follows the underscore, atoi
            // gives 0 and the loop adds nothing.
            const int count = std::atoi(sound.c_str() + underscore + 1);
            for (int k = 1; k < count; ++k)
                effects.push_back("Effects/" + sound.substr(0, underscore) + std::to_string(k));
        }
    }
    // Every car sound consists of two clips, one standing still and one driving, both built from
    // the same field.
    for (const std::string& car : Keys("CarSoundSettings")) {
        effects.push_back("Vehicles/" + field("CarSoundSettings", car, "sound") + "Stationair");
        effects.push_back("Vehicles/" + field("CarSoundSettings", car, "sound") + "Driving");
    }
    // These fields already hold the path with its folder, so no prefix is added. An empty field
    // means the record has no such sound.
    for (const std::string_view set :
         {"TankSettings", "HelicopterSettings", "PlaneSettings", "TurretSettings"})
        for (const std::string& record : Keys(set))
            for (const std::string_view key : {"sound", "sound2"})
                if (const std::string sound = field(set, record, key); !sound.empty())
                    effects.push_back(sound);
    for (const std::string& pickUp : Keys("PickUps"))
        if (const std::string sound = field("PickUps", pickUp, "sound"); !sound.empty() && sound != "None")
            effects.push_back(sound);
    // std::unique drops only neighbouring duplicates, hence the sort. Duplicates must go because
    // the decoding test counts distinct clips, and a path listed twice would look like two effects
    // with the same sound.
    std::sort(effects.begin(), effects.end());
    effects.erase(std::unique(effects.begin(), effects.end()), effects.end());
    return effects;
}

TEST(GeneratedSoundsTest, EveryEffectTheGamePlaysIsAClipThatDecodes) {
    ASSERT_EQ(content::SharedData().error, "");
    const std::vector<std::string> effects = RequiredEffects();
    // A floor against data sets that were not found; the fixed names alone do not reach it.
    ASSERT_GE(effects.size(), 100u);
    std::vector<std::string> problems;
    // Holds the complete samples of each good clip, so two files with identical sound collapse
    // into one entry.
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& effect : effects) {
        const fs::path file = GeneratedRoot() / "Audio" / "SFX" / (effect + "_SFX.wav");
        const tools::DecodedAudio audio = tools::DecodeAudioFile(file);
        // Each effect ends in exactly one branch: one problem or one entry in distinct. At 44100
        // Hz the shortest accepted length, 0.03 seconds, is 1323 samples.
        if (!audio.error.empty()) problems.push_back(effect + ": " + audio.error);
        else if (audio.channels != 1 || audio.rate != 44100 || audio.Seconds() < 0.03)
            problems.push_back(effect + ": not a mono 44.1 kHz clip of some length");
        else distinct.insert(audio.samples);
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
    // Bad clips are subtracted since they were never inserted: 120 effects with 2 problems must
    // leave 118 distinct clips.
    EXPECT_EQ(distinct.size(), effects.size() - problems.size()) << "two effects are the same clip";
}

// Found by the store and decoded by the sound engine: effects as mono clips (so they can be placed
// in space), music as streamed stereo.
TEST_F(GameLookupTest, TheStoreAndTheSoundEngineTakeEverySound) {
    std::vector<std::string> problems;
    // Stops at the first step that fails for a path, because the later ones need its result. The
    // returns hand back the void result of push_back. Paths carry no file extension; the store
    // finds the file.
    const auto check = [&](const std::string& aPath, bool aMusic) {
        const auto file = platform::Resources::LoadAudioClip(aPath);
        if (file == nullptr) return problems.push_back(aPath + ": not found");
        const auto clip = platform::AudioClip::Decode(aPath, file->bytes, aPath);
        if (clip == nullptr) return problems.push_back(aPath + ": not decoded");
        // Channel count and streaming are checked separately, so a clip wrong in both respects is
        // listed twice.
        if (clip->channels() != (aMusic ? 2 : 1)) problems.push_back(aPath + ": wrong number of channels");
        if (clip->isStreamed() != aMusic)
            problems.push_back(aPath + (aMusic ? ": not streamed" : ": streamed"));
    };
    for (const std::string& effect : RequiredEffects()) check("Audio/SFX/" + effect + "_SFX", false);
    for (const std::string name : {"MainTheme", "GameMusic", "Results", "EndGame"})
        check("Audio/Music/" + name + "_MSC", true);
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(GeneratedSoundsTest, TheFourMusicTracksAreStereoVorbisOfSomeTensOfSeconds) {
    for (const std::string name : {"MainTheme", "GameMusic", "Results", "EndGame"}) {
        const tools::DecodedAudio audio =
            tools::DecodeAudioFile(GeneratedRoot() / "Audio" / "Music" / (name + "_MSC.ogg"));
        ASSERT_EQ(audio.error, "") << name;
        EXPECT_EQ(audio.channels, 2) << name;
        EXPECT_GE(audio.Seconds(), 20.0) << name;
        EXPECT_LE(audio.Seconds(), 60.0) << name;
        // The track loops: the step from its last frame back to its first is an ordinary one.
        int largest = 0;
        // Stereo samples alternate left and right, so the previous value of the same channel lies
        // two places back. The largest step is taken over both channels together.
        for (std::size_t i = 2; i < audio.samples.size(); ++i)
            largest = std::max(largest, std::abs(audio.samples[i] - audio.samples[i - 2]));
        // Index of the left sample of the last frame; the right one follows it. With 8 samples,
        // which is 4 frames, it is 6.
        const std::size_t last = audio.samples.size() - 2;
        EXPECT_LE(std::abs(audio.samples[0] - audio.samples[last]), largest) << name << " left";
        EXPECT_LE(std::abs(audio.samples[1] - audio.samples[last + 1]), largest) << name << " right";
    }
}

// Compares names without extension within the same relative folder, since resources are asked for
// without one: a committed Hit_SFX.ogg clashes with a generated Hit_SFX.wav.
TEST(GeneratedAssetsTest, NoResourceIsBothCommittedAndGenerated) {
    std::vector<std::string> clashes;
    for (const auto& entry : fs::recursive_directory_iterator(GeneratedRoot())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), GeneratedRoot());
        const fs::path committed = content::AssetsRoot() / relative.parent_path();
        // Without a committed folder of that name there can be no clash, and directory_iterator
        // would throw on a missing path.
        if (!fs::is_directory(committed)) continue;
        for (const auto& other : fs::directory_iterator(committed))
            if (other.path().stem() == relative.stem()) clashes.push_back(relative.generic_string());
    }
    EXPECT_TRUE(clashes.empty()) << Join(clashes);
}

// Loudness in windows of aWindow seconds.
std::vector<double> Envelope(const tools::DecodedAudio& aAudio, double aWindow) {
    std::vector<double> levels;
    // Samples per window: 0.01 seconds at 44100 Hz gives 441. An incomplete window at the end is
    // dropped, so a clip shorter than one window yields no levels.
    const std::size_t size = static_cast<std::size_t>(aWindow * aAudio.rate);
    for (std::size_t at = 0; at + size <= aAudio.samples.size(); at += size) {
        // Each level is the root mean square of its window. Squares are summed as double because
        // they would soon overflow an int.
        double sum = 0.0;
        for (std::size_t i = at; i < at + size; ++i)
            sum += static_cast<double>(aAudio.samples[i]) * aAudio.samples[i];
        levels.push_back(std::sqrt(sum / size));
    }
    return levels;
}

struct Character {
    double audibleSeconds = 0.0;  // until the last sample above 3 % of the peak
    double brightness = 0.0;  // the loudness-weighted mean frequency in Hz: high for cracks, low for booms
};

Character Describe(const std::string& aEffect) {
    const tools::DecodedAudio audio =
        tools::DecodeAudioFile(GeneratedRoot() / "Audio" / "SFX" / (aEffect + "_SFX.wav"));
    Character character;
    // A clip without samples keeps both values at zero.
    if (audio.samples.empty()) return character;
    int peak = 0;
    for (const std::int16_t s : audio.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::size_t last = 0;
    double energy = 0.0, slope = 0.0;
    // Starts at the second sample, since each step needs the one before it.
    for (std::size_t i = 1; i < audio.samples.size(); ++i) {
        // Multiplied out to stay in integers: with a peak of 20000, a sample counts as audible
        // above 600.
        if (std::abs(static_cast<int>(audio.samples[i])) * 100 > peak * 3) last = i;
        const double step = static_cast<double>(audio.samples[i]) - audio.samples[i - 1];
        energy += static_cast<double>(audio.samples[i]) * audio.samples[i];
        slope += step * step;
    }
    character.audibleSeconds = static_cast<double>(last) / audio.rate;
    // For a sine well below the sample rate, the ratio of step to level is about 2 * pi *
    // frequency / rate, so this solves for the frequency. At 1000 Hz the ratio is about 0.1425,
    // and 0.1425 * 44100 / 6.2832 gives roughly 1000. The lower bound of 1 avoids dividing by zero
    // for silence.
    character.brightness = std::sqrt(slope / std::max(1.0, energy)) * audio.rate / (2.0 * 3.14159265);
    return character;
}

// Sounds of one family still tell apart: a shotgun is not a pistol.
TEST(GeneratedSoundsTest, RelatedSoundsAreTellApart) {
    const struct {
        const char* longer;
        const char* shorter;
    } rings[] = {{"Weapons/ShotgunFire", "Weapons/PistolFire"},
                 {"Weapons/MagnumFire", "Weapons/PistolFire"},
                 {"Weapons/TankShot", "Weapons/FiftyCaliberFire"},
                 {"Effects/ExplosionLarge1", "Effects/Explosion1"},
                 {"Effects/Explosion1", "Effects/ExplosionSmall1"},
                 {"Characters/Tolvek/TolvekDeath1", "Characters/Tolvek/TolvekHit1"}};
    // The factor demands a clear difference: if the shorter sound is audible for 0.4 seconds, the
    // longer one must exceed 0.6.
    for (const auto& pair : rings)
        EXPECT_GT(Describe(pair.longer).audibleSeconds, 1.5 * Describe(pair.shorter).audibleSeconds)
            << pair.longer << " rings longer than " << pair.shorter;
    // The first three pairs form a chain from rifle over pistol and shotgun to tank, so changing
    // one of these sounds can break the pair on either side of it.
    const struct {
        const char* brighter;
        const char* deeper;
    } tones[] = {{"Weapons/RifleFire", "Weapons/PistolFire"},
                 {"Weapons/PistolFire", "Weapons/ShotgunFire"},
                 {"Weapons/ShotgunFire", "Weapons/TankShot"},
                 {"Effects/Ricochet1", "Effects/BulletFlesh1"},
                 {"Characters/Tolvek/TolvekHit1", "Characters/Enemies/EnemyHit1"}};
    for (const auto& pair : tones)
        EXPECT_GT(Describe(pair.brighter).brightness, 1.2 * Describe(pair.deeper).brightness)
            << pair.brighter << " sounds brighter than " << pair.deeper;
}

TEST(GeneratedSoundsTest, RotorsThumpAndEnginesRunSteadily) {
    const auto load = [](const std::string& aName) {
        return tools::DecodeAudioFile(GeneratedRoot() / "Audio" / "SFX" / (aName + "_SFX.wav"));
    };
    for (const std::string rotor : {"Vehicles/HelicopterLoop", "Vehicles/HeavyHelicopterLoop"}) {
        // Windows of 10 ms are short enough to separate the beats from the gaps between them;
        // longer ones would average the two together.
        const std::vector<double> levels = Envelope(load(rotor), 0.01);
        ASSERT_FALSE(levels.empty()) << rotor;
        // Gives iterators, which may be dereferenced only because the list was just asserted not
        // to be empty.
        const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
        EXPECT_GT(*high, 4.0 * *low) << rotor << ": a rotor's blades beat";
    }
    // A loop joins its end to its start: the step across the seam is no larger than the steps
    // inside the clip.
    for (const std::string loop : {"Vehicles/SedanDriving", "Vehicles/TankLoop", "Effects/FireLoop",
                                   "Vehicles/F22Loop", "Interface/LowHealth", "Misc/AmbientTraffic"}) {
        const tools::DecodedAudio audio = load(loop);
        // Makes sure front and back exist, and that there are enough steps to compare the seam
        // with.
        ASSERT_GT(audio.samples.size(), 100u) << loop;
        int largest = 0;
        for (std::size_t i = 1; i < audio.samples.size(); ++i)
            largest = std::max(largest, std::abs(audio.samples[i] - audio.samples[i - 1]));
        // Effects are mono, so neighbouring samples belong to one channel and the seam is simply
        // the last sample against the first.
        EXPECT_LE(std::abs(audio.samples.front() - audio.samples.back()), largest) << loop;
    }
}

}  // namespace
