#pragma once
// One running game per data folder: a lock on "<folder>/tolvek.lock" held while the game runs. The
// system drops it when the process ends in any way (a crash or a kill included), so a stale lock
// never keeps the player out. A second copy on the same folder finds it held, learns the holder's
// process id and stops before it writes anything.
#include <filesystem>
#include <string>

namespace platform {

class InstanceLock {
public:
    enum class State {
        Held,         // this process holds the folder
        HeldByOther,  // another running copy holds it
        Unavailable,  // the lock file cannot be made (a read-only folder): nothing can be written there
    };

    explicit InstanceLock(const std::filesystem::path& aDataDirectory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return pState; }
    // The process id the holder wrote into the lock file (HeldByOther), 0 when unknown.
    long holder() const { return pHolder; }
    const std::filesystem::path& file() const { return pFile; }
    // What went wrong for Unavailable.
    const std::string& reason() const { return pReason; }

    static std::filesystem::path LockFile(const std::filesystem::path& aDataDirectory);

private:
    std::filesystem::path pFile;
    State pState = State::Unavailable;
    long pHolder = 0;
    std::string pReason;
    int pDescriptor = -1;
};

}  // namespace platform
