# nlohmann-json, header-only, for the command line's JSON output. A cross build takes the build
# machine's headers through a directory that holds only a link to them: the host's whole
# include directory on the cross compiler's path would shadow the target's own C library.
if(CMAKE_CROSSCOMPILING)
  find_path(TALLIX_HOST_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The build machine's nlohmann-json headers")
  if(NOT TALLIX_HOST_JSON_INCLUDE)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev or set "
                        "TALLIX_HOST_JSON_INCLUDE")
  endif()
  set(json_include ${PROJECT_BINARY_DIR}/host-json-include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK ${TALLIX_HOST_JSON_INCLUDE}/nlohmann ${json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_include})
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()
