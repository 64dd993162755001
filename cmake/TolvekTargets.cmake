# Helpers that give every library, program and test of the project the same shape.

add_library(tolvek_warnings INTERFACE)
target_compile_options(tolvek_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Werror)

# tolvek_library(<name> FOLDER <folders under src/...> [DEPENDS <targets...>] [PRIVATE <targets...>])
# A static library of the sources of its folders; the include root is src/ so that includes read
# "platform/core/Log.h" or "data/TextLoader.h".
function(tolvek_library NAME)
  cmake_parse_arguments(ARG "" "" "FOLDER;DEPENDS;PRIVATE" ${ARGN})
  set(PATTERNS "")
  foreach(FOLDER IN LISTS ARG_FOLDER)
    list(APPEND PATTERNS "${PROJECT_SOURCE_DIR}/src/${FOLDER}/*.cpp")
  endforeach()
  file(GLOB SOURCES CONFIGURE_DEPENDS ${PATTERNS})
  add_library(${NAME} STATIC ${SOURCES})
  target_include_directories(${NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPENDS} PRIVATE tolvek_warnings ${ARG_PRIVATE})
endfunction()

# tolvek_tests(<name> FOLDER <folders under tests/...> DEPENDS <targets...>)
# One test program per library, each test case registered with CTest.
function(tolvek_tests NAME)
  cmake_parse_arguments(ARG "" "" "FOLDER;DEPENDS" ${ARGN})
  set(PATTERNS "")
  foreach(FOLDER IN LISTS ARG_FOLDER)
    list(APPEND PATTERNS "${PROJECT_SOURCE_DIR}/tests/${FOLDER}/*.cpp")
  endforeach()
  file(GLOB SOURCES CONFIGURE_DEPENDS ${PATTERNS})
  add_executable(${NAME} ${SOURCES})
  target_include_directories(${NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPENDS} tolvek_test_support
    GTest::gtest GTest::gmock GTest::gtest_main tolvek_warnings)
  gtest_discover_tests(${NAME}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60
    # Discovery passes a property's value on as separate words, so only one variable fits here; the
    # dummy window and audio drivers come from the test presets (CMakePresets.json).
    PROPERTIES ENVIRONMENT "TOLVEK_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
