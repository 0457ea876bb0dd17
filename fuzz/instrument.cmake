# Included by the top list before the product's directories: libFuzzer's coverage and the
# sanitizers go on every library, so the fuzz targets see into the whole program.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -std=c++20)
check_cxx_source_compiles("#include <source_location>
int main() { return static_cast<int>(std::source_location::current().line()); }"
                          TALLIX_HAVE_SOURCE_LOCATION)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT TALLIX_HAVE_SOURCE_LOCATION)
  add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/source_location_compat.hpp)
endif()
