#include "cli/PlayCommand.h"

#include <ostream>
#include <sstream>

#include "app/GameKinds.h"
#include "app/Scripts.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/MedalsManager.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/KeyValueStore.h"
#include "services/Loader.h"

namespace cli {
namespace {

template <class T>
bool ParseNumber(const std::string& aText, T& aValue) {
    std::istringstream stream(aText);
    stream >> aValue;
    return !stream.fail() && stream.eof();
}

int MedalsObtained() {
    int obtained = 0;
    for (int medal = MedalsManager::FIRSTBLOOD; medal <= MedalsManager::MONEYMAN; ++medal) {
        try {
            obtained += Scripts::medalsManager->IsMedalObtained(medal) ? 1 : 0;
        } catch (const DataError&) {
        }
    }
    return obtained;
}

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& aArguments, std::ostream& aErr) {
    PlayOptions options;
    std::vector<std::string> arguments = aArguments;  // less the screenshot options
    std::string screenshotError;
    if (!platform::Screenshot::TakeOptions(arguments, options.screenshots, screenshotError)) {
        aErr << "tolvek: " << screenshotError << "\n";
        return std::nullopt;
    }
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& option = arguments[index];
        const auto value = [&]() -> std::optional<std::string> {
            if (index + 1 >= arguments.size()) {
                aErr << "tolvek: " << option << " needs a value\n";
                return std::nullopt;
            }
            return arguments[++index];
        };
        const auto bad = [&](const std::string& aValue) {
            aErr << "tolvek: " << option << ": not a valid value: " << aValue << "\n";
            return std::nullopt;
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--data-dir" || option == "--mission" || option == "--frames" || option == "--seed") {
            const auto text = value();
            if (!text) return std::nullopt;
            if (option == "--data-dir") {
                options.dataDirectory = *text;
            } else if (option == "--mission") {
                int mission = 0;
                if (!ParseNumber(*text, mission) || mission < 1) return bad(*text);
                options.mission = mission;
            } else if (option == "--frames") {
                long frames = 0;
                if (!ParseNumber(*text, frames) || frames < 0) return bad(*text);
                options.frames = frames;
            } else {
                unsigned long long seed = 0;
                if (!ParseNumber(*text, seed)) return bad(*text);
                options.seed = seed;
            }
        } else {
            aErr << "tolvek: unknown option " << option << "\n";
            return std::nullopt;
        }
    }
    return options;
}

int Play(const PlayOptions& aOptions, std::ostream& aOut, std::ostream& aErr) {
    platform::Log::SetTerminalLevel(platform::LogLevel::Warning);  // the whole log goes to the file
    const std::filesystem::path dataDirectory = platform::DataDirectory::Prepare(aOptions.dataDirectory);
    if (!dataDirectory.empty()) {
        platform::Log::OpenFile(dataDirectory / "tolvek.log");
        platform::KeyValueStore::Open(platform::DataDirectory::StoreFile(dataDirectory));
    } else {
        platform::KeyValueStore::OpenInMemory();
    }

    const std::filesystem::path assets = platform::Resources::FindAssetsDirectory();
    platform::Resources::SetRoot(assets);
    platform::Resources::SetGeneratedRoot(platform::Resources::FindGeneratedDirectory());
    const auto globals = platform::Resources::LoadText("Data/Globals");
    const auto shared = platform::Resources::LoadText("Data/SharedData");
    if (!globals || !shared) {
        aErr << "tolvek: the game data is missing: " << (assets / "Data").string() << " must hold Globals.txt and "
             << "SharedData.txt (set TOLVEK_ASSETS to the assets folder)\n";
        return 1;
    }
    try {
        Data::Initialize(globals->text, shared->text);
        if (Data::loadUserData) {
            UserData::Load();
            MissionManager::LoadMissionProgress(GameData::missionProgress);
        }
        GameData::Start();
    } catch (const DataError& error) {
        aErr << "tolvek: " << error.what() << "\n";
        return 1;
    }

    // The first scene of the build list, when the assets have scenes: broken scene content stops
    // the program here with the error the scene manager logged (it names the file and place).
    RegisterGameKinds();
    Loader::InstallEngineLoaders();
    platform::World world;
    if (platform::Resources::Locate("Scenes/BuildList", {".json"}) &&
        !platform::SceneManager::LoadSceneNow(platform::SceneManager::SceneNameAt(0))) {
        aErr << "tolvek: the first scene could not be loaded (see the error above and the log)\n";
        platform::KeyValueStore::Close();
        platform::Log::CloseFile();
        return 1;
    }

    aOut << "Tolvek " << Data::versionNumber << "\n"
         << "  save: " << (platform::KeyValueStore::IsPersistent() ? platform::KeyValueStore::Path().string()
                                                                   : std::string("in memory only"))
         << "\n"
         << "  cash " << GameData::cash << ", missions unlocked " << GameData::unlockedMissions
         << ", missions played " << MissionManager::missionProgress.size() << ", medals " << MedalsObtained()
         << "/10, high score " << GameData::highscore << "\n"
         << "This build reads the game data, the player's save and the first scene; the game's start-up, "
            "menus and missions are not built yet, so it stops here.\n";
    if (aOptions.headless || aOptions.mission || aOptions.autoplay || aOptions.frames || aOptions.seed ||
        aOptions.screenshots.afterFrames) {
        aOut << "(--headless, --mission, --autoplay, --frames, --seed and --screenshot-after take effect once the "
                "game runs.)\n";
    }
    platform::KeyValueStore::Close();
    platform::Log::CloseFile();
    return 0;
}

}  // namespace cli
