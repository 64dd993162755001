/*
 * Runs frames of one fixed length back to back, without waiting between them, until the frame
 * limit or a quit request ends the loop.
 */
#include "platform/app/HeadlessDriver.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace platform {

HeadlessDriver::HeadlessDriver(Settings aSettings) : pSettings(std::move(aSettings)) {
    Random::Seed(pSettings.seed);
}

std::int64_t HeadlessDriver::Run(FrameLoop& aLoop) {
    Application::ResetQuit();
    std::int64_t frame = 0;
    while (frame < pSettings.frames && !Application::isQuitRequested()) {
        // A quit requested in here does not skip the frame: the request is looked at again only
        // before the next one.
        if (pSettings.beforeFrame) pSettings.beforeFrame(frame, aLoop);
        aLoop.RunFrame(pSettings.frameSeconds);
        ++frame;
    }
    if (pSettings.untilQuit && !Application::isQuitRequested()) {
        Log::Warning("[HeadlessDriver] The run reached its limit of " + std::to_string(pSettings.frames) +
                     " frames without a quit request.");
    }
    return frame;
}

}  // namespace platform
