// The environment of every test program, set before main wherever the caller has not set it: the
// assets folders of this build, and audio that never reaches a real device. A test program then
// behaves the same under ctest, from a shell and in a debugger. The window driver is left to the
// tests that open windows (a screenshot needs a real one).
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("TOLVEK_ASSETS", TOLVEK_TEST_ASSETS, 0);
        setenv("TOLVEK_GENERATED_ASSETS", TOLVEK_TEST_GENERATED_ASSETS, 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver's raster threads come and go while the leak checker stops the
        // program's threads at exit, which crashes the checker itself: under the sanitizers the
        // driver draws on the calling thread.
        setenv("LP_NUM_THREADS", "0", 0);
#endif
    }
};

const TestEnvironment kEnvironment;

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker, libraries stay loaded until the process ends: a system library that is
// unloaded (the display's GL driver) leaves its allocations without a name, and a suppression of
// the library (tools/sanitizers/lsan.supp) can only match a library the checker can still name.
extern "C" int dlclose(void*) { return 0; }
#endif
