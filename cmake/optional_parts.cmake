# Whether the tests and the benchmarks are built (build_tests, build_benchmarks): ON and OFF as
# the options say, AUTO where their libraries are found, with a note where they are not. In CI
# (TALLIX_REQUIRE_TOOLS=1, as for the tests' programs: tests/support/required_tool.hpp) nothing
# may be left out, and AUTO is ON.
if("$ENV{TALLIX_REQUIRE_TOOLS}" STREQUAL "1")
  foreach(part TALLIX_TESTS TALLIX_BENCHMARKS)
    if(${part} STREQUAL "AUTO")
      set(${part} ON)
    endif()
  endforeach()
endif()
if(TALLIX_TESTS STREQUAL "AUTO")
  if(TALLIX_GTEST_FROM_SOURCE)
    if(EXISTS ${TALLIX_GTEST_SOURCE}/CMakeLists.txt)
      set(build_tests ON)
    endif()
  else()
    find_package(GTest QUIET)
    if(TARGET GTest::gtest_main AND TARGET GTest::gmock)
      set(build_tests ON)
    endif()
  endif()
  if(NOT build_tests)
    set(build_tests OFF)
    message(WARNING "GoogleTest was not found, so the tests are left out (on Debian: apt install "
                    "libgtest-dev libgmock-dev, or googletest for a build from its source). "
                    "-DTALLIX_TESTS=OFF leaves them out without this note.")
  endif()
else()
  set(build_tests ${TALLIX_TESTS})
endif()

if(TALLIX_BENCHMARKS STREQUAL "AUTO")
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(build_benchmarks ON)
  else()
    set(build_benchmarks OFF)
    message(WARNING "Google Benchmark was not found, so the benchmarks are left out (on Debian: "
                    "apt install libbenchmark-dev). -DTALLIX_BENCHMARKS=OFF leaves them out "
                    "without this note.")
  endif()
else()
  set(build_benchmarks ${TALLIX_BENCHMARKS})
endif()
