# Every third-party library comes from Debian's packages (see scripts/setup).
# Only src/platform/*.cpp may link these directly; gameplay links platform libraries.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)                      # SQLite::SQLite3
find_package(nlohmann_json 3 REQUIRED CONFIG)       # nlohmann_json::nlohmann_json
find_package(SDL2 REQUIRED CONFIG)                  # SDL2::SDL2
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)   # PkgConfig::EPOXY (GL loader)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)       # PkgConfig::STB (truetype, image write)

if(TOLVEK_BUILD_TESTS)
  find_package(GTest REQUIRED CONFIG)               # GTest::gtest, GTest::gtest_main
endif()
if(TOLVEK_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)           # benchmark::benchmark
endif()
