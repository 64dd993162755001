/*
 * Parses the play options and runs one game from start to exit status. ParsePlayOptions turns the
 * words into a PlayOptions, or prints the reason and gives nullopt. Play sets up the recording,
 * the data folder and its lock, checks the game data and the mission, hands the settings to
 * GameHost::Run and then reports on the run. The order matters: a replay may change the options
 * before they are used, and the folder is locked before the log, analytics and store are opened.
 * Several settings travel through static members of other classes, written before the run starts.
 */
#include "cli/PlayCommand.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "app/GameHost.h"
#include "app/GameKinds.h"
#include "app/InterfaceScript.h"
#include "app/StartUpCode.h"
#include "autoplay/AutoplayPlayer.h"
#include "autoplay/RunWatch.h"
#include "cli/RunRecording.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/WorldHash.h"
#include "platform/resources/Resources.h"
#include "platform/services/Analytics.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/InstanceLock.h"
#include "platform/storage/KeyValueStore.h"
#include "services/Loader.h"

namespace cli {
namespace {

// Reads a number that must take up the text to its end. "12" passes; "12x" and "2.5" read as an
// int stop early, so eof is not reached, and a number too large for T sets the fail bit.
template <class T>
bool ParseNumber(const std::string& aText, T& aValue) {
    // Unsigned reads would take "-1" and wrap it to the largest value.
    if (std::is_unsigned_v<T> && aText.find('-') != std::string::npos) return false;
    std::istringstream stream(aText);
    stream >> aValue;
    return !stream.fail() && stream.eof();
}

// The numbers of the records "Mission<N>" of the "Missions" set of the shared data document.
std::vector<int> MissionNumbers(std::string_view aShared) {
    std::vector<int> numbers;
    bool inside = false;
    std::size_t start = 0;
    while (start < aShared.size()) {
        std::size_t end = aShared.find('\n', start);
        if (end == std::string_view::npos) end = aShared.size();
        const std::string_view line = aShared.substr(start, end - start);
        // After a last line without a line end this is one past the size, which ends the loop.
        start = end + 1;
        // The set's own markers also start with "Mission", so they are tested before the records.
        if (line.starts_with("Missions_Begin")) inside = true;
        else if (line.starts_with("Missions_End")) inside = false;
        else if (inside && line.starts_with("Mission")) {
            long number = 0;
            // The digits start after the 7 letters of "Mission". Stopping at index 16 allows nine
            // of them, at most 999999999, which fits an int.
            std::size_t at = 7;
            while (at < line.size() && at < 16 && line[at] >= '0' && line[at] <= '9')
                number = number * 10 + (line[at++] - '0');
            // At least one digit and then a space are needed: "Mission12 " gives 12, while
            // "Mission12b" or a tenth digit gives nothing.
            if (at > 7 && at < line.size() && line[at] == ' ') numbers.push_back(static_cast<int>(number));
        }
    }
    // Play looks the mission up with a binary search, which needs this order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Uses Scripts::medalsManager without a null check, so the caller must make sure it is set. A
// medal whose query throws a DataError counts as not obtained.
int MedalsObtained() {
    int obtained = 0;
    for (int medal = MedalsManager::FIRSTBLOOD; medal <= MedalsManager::MONEYMAN; ++medal) {
        try {
            obtained += Scripts::medalsManager->IsMedalObtained(medal) ? 1 : 0;
        } catch (const DataError&) {}
    }
    return obtained;
}

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& aArguments, std::ostream& aErr) {
    PlayOptions options;
    std::vector<std::string> arguments = aArguments;  // less the screenshot options
    std::string screenshotError;
    // Looked up before TakeOptions, which takes the screenshot options out of the list.
    options.screenshotFolderGiven =
        std::find(arguments.begin(), arguments.end(), "--screenshot-dir") != arguments.end();
    if (!platform::Screenshot::TakeOptions(arguments, options.screenshots, screenshotError)) {
        aErr << "tolvek: " << screenshotError << "\n";
        return std::nullopt;
    }
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& option = arguments[index];
        // Takes the next word and moves index onto it, so the loop does not read it as an option.
        // The reference named option was bound earlier and still names the option itself in
        // messages.
        const auto value = [&]() -> std::optional<std::string> {
            if (index + 1 >= arguments.size()) {
                aErr << "tolvek: " << option << " needs a value\n";
                return std::nullopt;
            }
            return arguments[++index];
        };
        // Returns nullopt so that a branch can print the message and leave the parser in one
        // statement.
        const auto bad = [&](const std::string& aValue) {
            aErr << "tolvek: " << option << ": not a valid value: " << aValue << "\n";
            return std::nullopt;
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--quit-at-menu") {
            options.quitAtMenu = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--cycle") {
            // Cycling is done by the autoplayer, so it switches that on too.
            options.cycle = options.autoplay = true;
        } else if (option == "--data-dir" || option == "--mission" || option == "--frames" ||
                   option == "--seed" || option == "--stats" || option == "--record" ||
                   option == "--replay" || option == "--report" || option == "--retry-after") {
            const auto text = value();
            if (!text) return std::nullopt;
            if (option == "--record" || option == "--replay") {
                if (text->empty()) return bad(*text);
                (option == "--record" ? options.recordFile : options.replayFile) = *text;
            } else if (option == "--data-dir") {
                if (text->empty()) {
                    aErr << "tolvek: --data-dir needs a folder (an empty name would use the default one)\n";
                    return std::nullopt;
                }
                options.dataDirectory = *text;
            } else if (option == "--stats") {
                if (text->empty()) return bad(*text);
                options.statsFile = *text;
            } else if (option == "--retry-after") {
                float seconds = 0.0f;
                // Written as a negated comparison so that a NaN would be refused along with
                // negative numbers.
                if (!ParseNumber(*text, seconds) || !(seconds >= 0.0f)) return bad(*text);
                options.retryAfter = seconds;
            } else if (option == "--report") {
                if (text->empty()) return bad(*text);
                options.reportFile = *text;
            } else if (option == "--mission") {
                int mission = 0;
                if (!ParseNumber(*text, mission) || mission < 1) return bad(*text);
                options.mission = mission;
            } else if (option == "--frames") {
                long frames = 0;
                // Zero is accepted here, unlike for --mission, whose numbers start at 1.
                if (!ParseNumber(*text, frames) || frames < 0) return bad(*text);
                options.frames = frames;
            } else {
                unsigned long long seed = 0;
                // The type is unsigned, so ParseNumber refuses a minus sign instead of wrapping
                // the value.
                if (!ParseNumber(*text, seed)) return bad(*text);
                options.seed = seed;
            }
        } else {
            aErr << "tolvek: unknown option " << option << "\n";
            return std::nullopt;
        }
    }
    // Both names are empty in a plain run and would compare equal, hence the first test.
    if (!options.recordFile.empty() && options.recordFile == options.replayFile) {
        aErr << "tolvek: --record and --replay name the same file " << options.recordFile.string()
             << " (the recording would be written over while it is read)\n";
        return std::nullopt;
    }
    return options;
}

int Play(const PlayOptions& aOptions, std::ostream& aOut, std::ostream& aErr) {
    platform::Log::SetTerminalLevel(platform::LogLevel::Warning);  // the whole log goes to the file
    PlayOptions options = aOptions;  // a replay fills in the recorded run's seed, mission, length
    RunRecording recording;
    // Must come before the options are used below, because it may fill them in from a recording.
    if (!recording.Prepare(options, aErr)) return 2;
    const std::filesystem::path dataDirectory = platform::DataDirectory::Prepare(options.dataDirectory);
    // One running game per data folder: a second copy would overwrite the first one's progress.
    std::optional<platform::InstanceLock> lock;
    // Without a folder there is nothing to lock. The lock object lives until Play returns, so
    // finish has closed the store before it is destroyed.
    if (!dataDirectory.empty()) {
        lock.emplace(dataDirectory);
        if (lock->state() == platform::InstanceLock::State::HeldByOther) {
            aErr << "tolvek: another copy of the game is running on the data folder "
                 << dataDirectory.string()
                 << (lock->holder() > 0 ? " (process " + std::to_string(lock->holder()) + ")" : std::string())
                 << "; close it first, or give this one another folder with --data-dir\n";
            // Returns directly, not through finish, because the log, analytics and store are not
            // open yet.
            return 1;
        }
    }
    if (!dataDirectory.empty()) {
        platform::Log::OpenFile(dataDirectory / "tolvek.log");
        platform::Analytics::OpenFile(dataDirectory / "analytics.jsonl");
        platform::KeyValueStore::Open(platform::DataDirectory::StoreFile(dataDirectory));
    } else {
        platform::KeyValueStore::OpenInMemory();
    }
    // Once the store is open, each return goes through this, which closes the three files and
    // passes the status on.
    const auto finish = [&](int aStatus) {
        platform::KeyValueStore::Close();
        platform::Analytics::CloseFile();
        platform::Log::CloseFile();
        return aStatus;
    };
    // This is a warning, not an error: the run goes on. A non-empty copied path means an existing
    // save was read from a folder that cannot be written.
    if (!platform::KeyValueStore::IsPersistent()) {
        const std::filesystem::path copied = platform::KeyValueStore::ReadOnlySource();
        aErr << "tolvek: "
             << (copied.empty()
                     ? std::string("the save cannot be kept in ") +
                           (dataDirectory.empty() ? std::string("any data folder") : dataDirectory.string())
                     : "the data folder " + dataDirectory.string() +
                           " cannot be written: the save is shown as it is")
             << "; progress made in this run will not be kept\n";
    }

    const std::filesystem::path assets = platform::Resources::FindAssetsDirectory();
    platform::Resources::SetRoot(assets);
    platform::Resources::SetGeneratedRoot(platform::Resources::FindGeneratedDirectory());
    // The roots must be set first, since these names are resolved against them. Checking here
    // gives a clear message before the game starts.
    if (!platform::Resources::LoadText("Data/Globals") || !platform::Resources::LoadText("Data/SharedData")) {
        aErr << "tolvek: the game data is missing: " << (assets / "Data").string()
             << " must hold Globals.txt and "
             << "SharedData.txt (set TOLVEK_ASSETS to the assets folder)\n";
        return finish(1);
    }
    if (options.mission) {
        // Checked after Prepare, so a mission taken from a recording is tested as well. Using the
        // loaded text without a test relies on the check above.
        const std::vector<int> missions =
            MissionNumbers(platform::Resources::LoadText("Data/SharedData")->text);
        if (!std::binary_search(missions.begin(), missions.end(), *options.mission)) {
            std::string known;
            for (const int number : missions) known += (known.empty() ? "" : ", ") + std::to_string(number);
            aErr << "tolvek: --mission " << *options.mission
                 << ": the game has no such mission (its missions: "
                 << (known.empty() ? std::string("none") : known) << ")\n";
            return finish(2);
        }
    }
    RegisterGameKinds();
    Loader::InstallEngineLoaders();

    // The first error of a failed run is the one to show (a broken document names its line).
    std::string firstError;
    // The listener refers to the local firstError, so it has to be removed before Play returns.
    const int listener = platform::Log::AddListener([&](const platform::LogEntry& aEntry) {
        if (aEntry.level == platform::LogLevel::Error && firstError.empty()) firstError = aEntry.message;
    });
    aOut << "Tolvek: the splash, the main menu and its screens, the shop, and the missions (Quit in the menu "
            "or closing the window stops).\n";
    GameHostSettings settings;
    // These are statics that outlive the call, so they are written even when the option was not
    // given; otherwise a second Play in the same process would inherit the first one's values.
    InterfaceScript::quitAtMenu = options.quitAtMenu;
    StartUpCode::startMission = options.mission;
    settings.screenshots = options.screenshots;
    // F12 pictures go to the player's data folder unless --screenshot-dir says otherwise.
    if (!options.screenshotFolderGiven && !dataDirectory.empty())
        settings.screenshots.folder = dataDirectory / "Screenshots";
    settings.headless = options.headless;
    settings.frames = options.frames;
    // A headless autoplay run lasts until its results unless told otherwise (at most an hour).
    if (options.autoplay && options.headless && !settings.frames) settings.frames = 60 * 60 * 60;
    settings.seed = options.seed;
    settings.statsFile = options.statsFile;
    recording.Apply(settings);
    std::int64_t framesRun = 0;
    std::uint64_t transformHash = 0;
    // Run returns just a status, so the frame count and the hash of the world's transforms are
    // brought out through this callback. Both stay 0 if it is not called.
    settings.atEnd = [&](const platform::World& aWorld, std::int64_t aFrames) {
        framesRun = aFrames;
        transformHash = platform::HashTransforms(aWorld);
    };
    AutoplayPlayer::requested = options.autoplay;
    // Reset to the defaults before the fields below are set; a later reset would discard them.
    AutoplayPlayer::settings = AutoplayPlayer::Settings{};
    if (options.cycle) AutoplayPlayer::settings.missions = AutoplayPlayer::WinnableMissions();
    AutoplayPlayer::settings.retryAfter = options.retryAfter;
    // Played from the menu unless --mission starts one at once; a person watching keeps the results.
    AutoplayPlayer::settings.quitAtResults = options.headless || options.frames.has_value();
    RunWatch::requested = !options.reportFile.empty();
    // Begun even without a report file, because the summary of an autoplay run reads
    // RunWatch::report too.
    RunWatch::Begin(options.seed.value_or(0));
    const int status = GameHost::Run(settings);
    platform::Log::RemoveListener(listener);
    // A status from the run itself wins over the recording's failure: 3 stays 3, while 0 becomes
    // 1.
    if (!recording.Finish(framesRun, aErr)) return finish(status != 0 ? status : 1);
    // The report is written before the status is tested, so a failed run leaves one too.
    if (RunWatch::requested) {
        RunWatch::Finish();
        RunWatch::report.frames = framesRun;
        RunWatch::report.extra["transformHash"] = platform::HashText(transformHash);
        std::string error;
        if (!RunWatch::report.WriteTo(options.reportFile, error)) {
            aErr << "tolvek: " << error << "\n";
            return finish(status != 0 ? status : 1);
        }
    }
    if (status != 0) {
        aErr << "tolvek: "
             << (firstError.empty() ? std::string("the game stopped with an error") : firstError) << "\n";
        return finish(status);
    }

    // Printed before finish is called, because it asks the store for its path and whether it is
    // persistent.
    aOut << "Tolvek " << Data::versionNumber << "\n"
         << "  save: "
         << (platform::KeyValueStore::IsPersistent() ? platform::KeyValueStore::Path().string()
             : !platform::KeyValueStore::ReadOnlySource().empty()
                 ? platform::KeyValueStore::ReadOnlySource().string() + " (read-only: progress is not kept)"
                 : std::string("in memory only"))
         << "\n"
         << "  cash " << GameData::cash << ", missions unlocked " << GameData::unlockedMissions
         << ", missions played " << MissionManager::missionProgress.size() << ", medals "
         << (Scripts::medalsManager ? MedalsObtained() : 0) << "/10, high score " << GameData::highscore
         << "\n"
         << "  frames " << framesRun << ", transform hash " << platform::HashText(transformHash) << "\n";
    if (options.autoplay || RunWatch::requested)
        aOut << "  run: mission " << RunWatch::report.mission << " " << RunWatch::report.result << " after "
             << RunWatch::report.attempts << " attempt(s), score " << RunWatch::report.score << "\n";
    // Passes on whether the caller gave a frame limit, read from aOptions because options.frames
    // may have been filled in from the recording. A failed check gives status 1 even though the
    // game ended well.
    if (!recording.Check(framesRun, aOptions.frames.has_value(), aErr)) return finish(1);
    return finish(0);
}

}  // namespace cli
