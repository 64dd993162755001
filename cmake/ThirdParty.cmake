# Every third-party library comes from Debian's packages (see scripts/setup).
# Only src/platform/*.cpp may link these directly; gameplay links platform libraries.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)                      # SQLite::SQLite3
find_package(nlohmann_json 3 REQUIRED CONFIG)       # nlohmann_json::nlohmann_json

if(TOLVEK_BUILD_TESTS)
  find_package(GTest REQUIRED CONFIG)               # GTest::gtest, GTest::gtest_main
endif()
if(TOLVEK_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)           # benchmark::benchmark
endif()

# The content generators in tools/: stb (PNG writing, TrueType outlines, Vorbis decoding; the
# implementations are compiled into libstb) and libvorbis for encoding the music.
if(TOLVEK_GENERATE_ASSETS)
  if(NOT TARGET PkgConfig::STB)
    pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)            # PkgConfig::STB
  endif()
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)  # PkgConfig::VORBISENC
endif()
