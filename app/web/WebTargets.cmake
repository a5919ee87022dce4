# The web build of ricochet: the page in site/ (index.html, .js, .wasm and
# .data with the content and the fonts) and ricochet_node, the same program
# for node, run on the real disk by the tests.

# The page finds the shipped content where the data file puts it.
target_compile_definitions(app_runner PRIVATE RICOCHET_CONTENT_DIR="/content")

set(web_link_options
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The runtime functions SDL's audio calls without declaring them (it
  # resumes the page's AudioContext on the first touch with one).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_functions.json)

# The fonts cut down to the characters the font atlas draws (U+0020..U+00FF),
# placed where the renderer looks for them.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(font_folder /usr/share/fonts/truetype/dejavu)
set(subset_folder ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(font_files)
set(font_preloads)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${subset_folder}/${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${subset_folder}
    COMMAND ${PYFTSUBSET} ${font_folder}/${font}.ttf --unicodes=U+0020-00FF --output-file=${subset_folder}/${font}.ttf
    DEPENDS ${font_folder}/${font}.ttf
    COMMENT "Subsetting ${font}")
  list(APPEND font_files ${subset_folder}/${font}.ttf)
  list(APPEND font_preloads "--preload-file=${subset_folder}/${font}.ttf@${font_folder}/${font}.ttf")
endforeach()
add_custom_target(web_fonts DEPENDS ${font_files})

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set(page_sources ${CMAKE_CURRENT_LIST_DIR}/shell.html ${PROJECT_SOURCE_DIR}/engine/web/save_folder.js)
add_dependencies(ricochet web_fonts)
set_target_properties(ricochet PROPERTIES
  OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/site
  LINK_DEPENDS "${content_files};${font_files};${page_sources}")
target_link_options(ricochet PRIVATE ${web_link_options}
  -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  --shell-file=${CMAKE_CURRENT_LIST_DIR}/shell.html
  --pre-js=${PROJECT_SOURCE_DIR}/engine/web/save_folder.js
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content" "--exclude-file=*.md"
  ${font_preloads})

add_executable(ricochet_node ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(ricochet_node PRIVATE app_runner)
set_target_properties(ricochet_node PROPERTIES SUFFIX ".js"
  LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/node_environment.js)
target_link_options(ricochet_node PRIVATE ${web_link_options}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js=${CMAKE_CURRENT_LIST_DIR}/node_environment.js)
