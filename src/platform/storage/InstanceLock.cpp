#include "platform/storage/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

std::filesystem::path InstanceLock::LockFile(const std::filesystem::path& aDataDirectory) {
    return aDataDirectory / "tolvek.lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& aDataDirectory) : pFile(LockFile(aDataDirectory)) {
    // Not inherited by child processes: a program the game starts must not keep the folder.
    pDescriptor = open(pFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (pDescriptor < 0) {
        pReason = std::strerror(errno);
        return;
    }
    if (flock(pDescriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            pState = State::HeldByOther;
            char text[32] = {};
            if (pread(pDescriptor, text, sizeof text - 1, 0) > 0) pHolder = std::strtol(text, nullptr, 10);
        } else {
            pReason = std::strerror(error);
        }
        close(pDescriptor);
        pDescriptor = -1;
        return;
    }
    pState = State::Held;
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(pDescriptor, 0) == 0 && pwrite(pDescriptor, pid.data(), pid.size(), 0) < 0) {
        // The id is only for the other copy's message; the lock holds without it.
    }
}

InstanceLock::~InstanceLock() {
    if (pDescriptor < 0) return;
    // The file stays: removing it could race a copy that is just opening it.
    if (ftruncate(pDescriptor, 0) != 0) {}
    close(pDescriptor);  // drops the lock
}

}  // namespace platform
