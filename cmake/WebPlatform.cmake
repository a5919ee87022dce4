# The web build's libraries. Bullet, SDL2 and SDL2_mixer come from the prefix
# scripts/web.sh builds for WebAssembly (RICOCHET_WEB_PREFIX, which also
# links the header-only glm, nlohmann-json and stb); that prefix goes first,
# ahead of emscripten's own SDL2 package, which would download a port.
set(RICOCHET_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "The WebAssembly dependency prefix")
get_filename_component(web_prefix "${RICOCHET_WEB_PREFIX}" REALPATH)
if(NOT EXISTS "${web_prefix}/.complete")
  message(FATAL_ERROR "no WebAssembly dependency prefix at ${RICOCHET_WEB_PREFIX}: run scripts/web.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${web_prefix}")
list(PREPEND CMAKE_PREFIX_PATH "${web_prefix}")

# Content errors are thrown and caught: the browser's exception support is
# needed to catch them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

foreach(header_library glm::glm nlohmann_json::nlohmann_json)
  add_library(${header_library} INTERFACE IMPORTED)
  target_include_directories(${header_library} SYSTEM INTERFACE "${web_prefix}/include")
endforeach()

add_library(stb_libs STATIC "${PROJECT_SOURCE_DIR}/engine/web_stb/stb_implementations.cpp")
target_include_directories(stb_libs SYSTEM PUBLIC "${web_prefix}/include/stb")
target_compile_options(stb_libs PRIVATE -w)  # third-party code, compiled as it is
