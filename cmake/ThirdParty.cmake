# Every third-party library comes from Debian's packages (see scripts/setup).
# Only src/platform/*.cpp may link these directly; gameplay links platform libraries.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)                      # SQLite::SQLite3
find_package(nlohmann_json 3 REQUIRED CONFIG)       # nlohmann_json::nlohmann_json
find_package(CURL REQUIRED)                         # CURL::libcurl
# Bullet: CMake's FindBullet module (its CONFIG file has broken relative paths); it gives
# variables, not a target, so wrap them in one.
find_package(Bullet REQUIRED)
add_library(tolvek_bullet INTERFACE)
target_include_directories(tolvek_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(tolvek_bullet INTERFACE ${BULLET_LIBRARIES})
find_package(SDL2 REQUIRED CONFIG)                  # SDL2::SDL2
find_package(OpenAL REQUIRED)                       # OpenAL::OpenAL
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)   # PkgConfig::EPOXY (GL loader)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)       # PkgConfig::STB (image, image write)
# Decoders of files a player or modder may replace: the reference Vorbis decoder and FreeType.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)  # PkgConfig::VORBISFILE
find_package(Freetype REQUIRED)                     # Freetype::Freetype
find_package(PNG REQUIRED)                          # PNG::PNG
find_package(JPEG REQUIRED)                         # JPEG::JPEG

if(TOLVEK_BUILD_TESTS)
  find_package(GTest REQUIRED CONFIG)               # GTest::gtest, GTest::gtest_main
  # The audio tests encode their Ogg Vorbis clips.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)  # PkgConfig::VORBISENC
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
