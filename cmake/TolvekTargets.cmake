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

# tolvek_tests(<name> FOLDER <folders under tests/...> DEPENDS <targets...> [OPENS_WINDOWS] [NO_LEAK_CHECK])
# One test program per library, each test case registered with CTest. OPENS_WINDOWS: its tests
# open windows on the one X server and run one at a time, since windows take the focus from each
# other (a window that loses the focus stops its game).
function(tolvek_tests NAME)
  cmake_parse_arguments(ARG "OPENS_WINDOWS;NO_LEAK_CHECK" "" "FOLDER;DEPENDS" ${ARGN})
  set(PATTERNS "")
  foreach(FOLDER IN LISTS ARG_FOLDER)
    list(APPEND PATTERNS "${PROJECT_SOURCE_DIR}/tests/${FOLDER}/*.cpp")
  endforeach()
  file(GLOB SOURCES CONFIGURE_DEPENDS ${PATTERNS})
  add_executable(${NAME} ${SOURCES} "${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp")
  target_compile_definitions(${NAME} PRIVATE
    TOLVEK_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets"
    TOLVEK_TEST_GENERATED_ASSETS="${PROJECT_BINARY_DIR}/generated/assets")
  target_include_directories(${NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPENDS} tolvek_test_support
    GTest::gtest GTest::gmock GTest::gtest_main tolvek_warnings)
  # The environment comes from tests/support/TestEnvironment.cpp: discovery hands a property's
  # value on word by word, so a list of variables in ENVIRONMENT reached the tests as its first one
  # only.
  if(ARG_NO_LEAK_CHECK)
    # The leak checker's own thread stop crashes at exit in these programs' long software-GL runs
    # under ctest (a fault of the checker, not a leak): every other sanitizer check stays.
    gtest_discover_tests(${NAME} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60
      PROPERTIES RESOURCE_LOCK display ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  elseif(ARG_OPENS_WINDOWS)
    # The display's libraries leave allocations behind (SDL's session bus): the leak check runs
    # with the suppressions of system libraries, and the test programs keep libraries loaded under
    # the sanitizers so that the check can name them (tests/support/TestEnvironment.cpp).
    gtest_discover_tests(${NAME} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60
      PROPERTIES RESOURCE_LOCK display
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp:print_suppressions=0")
  else()
    gtest_discover_tests(${NAME} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
