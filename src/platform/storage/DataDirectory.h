#pragma once
// The folder that holds the player's data (the store file, later the log): the folder given on
// the command line, else $XDG_DATA_HOME/tolvek, else $HOME/.local/share/tolvek.
#include <filesystem>
#include <string>

namespace platform {

class DataDirectory {
public:
    // What the folder is chosen from; FromProcess() reads the environment and the user database.
    struct Environment {
        std::string xdgDataHome;
        std::string home;
        static Environment FromProcess();
    };

    // The folder for aOverride (the --data-dir argument; empty when not given) without touching
    // the disk. A relative XDG_DATA_HOME is ignored, as the base-directory rules say. Empty when
    // there is no override and no usable home folder.
    static std::filesystem::path Locate(const std::filesystem::path& aOverride,
                                        const Environment& aEnvironment);

    // Locates the folder and creates it with its parents. Empty (and an error in the log) when
    // there is no folder or it cannot be created.
    static std::filesystem::path Prepare(const std::filesystem::path& aOverride,
                                         const Environment& aEnvironment = Environment::FromProcess());

    // The store file inside a data folder.
    static std::filesystem::path StoreFile(const std::filesystem::path& aDataDirectory);
};

}  // namespace platform
