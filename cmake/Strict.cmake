# Warnings as errors for our own code only; third-party headers come in as
# SYSTEM includes so their warnings never break our build.
function(plankwalk_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-error=deprecated-declarations)
  if(PLANKWALK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(PLANKWALK_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(PLANKWALK_PROFILE)
    target_compile_options(${target} PRIVATE -fno-omit-frame-pointer)
  endif()
endfunction()

# A library of our own: strict warnings, sources listed explicitly by the caller.
function(plankwalk_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  plankwalk_strict(${target})
endfunction()

# A GoogleTest program registered with CTest. Every test runs with the content
# folders set, and with XDG_DATA_HOME inside the build tree, so a test that
# forgets its own temporary folder never touches real saves. (`cmake -E env` as
# the launcher sets all three; CTest's ENVIRONMENT property would lose all but
# the first through test discovery.)
function(plankwalk_test target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  plankwalk_strict(${target})
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env
    PLANKWALK_ASSETS=${PROJECT_SOURCE_DIR}/assets
    PLANKWALK_GENERATED_ASSETS=${CMAKE_BINARY_DIR}/generated-assets
    XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home)
  # A parameterised case is listed under the name its suite gives it
  # (tests/support/CaseNames.h), not with its printed parameter appended: that
  # print is the parameter's bytes for most structs, addresses included, so the
  # names would change from build to build.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
