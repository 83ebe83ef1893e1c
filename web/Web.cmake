# The browser build's link: the headless runner for node, or the page (the game, its packed fonts
# and our own index.html) in ${CMAKE_BINARY_DIR}/site. Included by app/CMakeLists.txt under emscripten.
set(web_dir ${PROJECT_SOURCE_DIR}/web)
# Library functions the generated JavaScript calls without declaring them (SDL's audio resume).
# A literal '$' does not survive the CMake command line, so the list comes from a file.
set(web_funcs ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${web_funcs} "[\"$autoResumeAudioContext\",\"$dynCall\"]")
set(web_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_funcs})
set(web_exports ${CMAKE_BINARY_DIR}/web-exports.json)

if(TARGET limbfall_window)
  # The CJK face cut to the characters of the sources (computed again whenever a source changes).
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
    ${PROJECT_SOURCE_DIR}/content/*.cpp ${PROJECT_SOURCE_DIR}/content/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/app/*.cpp)
  set(fonts ${CMAKE_BINARY_DIR}/fonts)
  find_program(HB_SUBSET hb-subset REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${fonts}/WenQuanYiMicroHei-subset.ttf ${fonts}/DejaVuSans.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}
    COMMAND ${Python3_EXECUTABLE} ${web_dir}/font-chars.py ${CMAKE_BINARY_DIR}/cjk-chars.txt
      ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/app
    COMMAND ${HB_SUBSET} --font-file=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc --face-index=0
      --text-file=${CMAKE_BINARY_DIR}/cjk-chars.txt --output-file=${fonts}/WenQuanYiMicroHei-subset.ttf
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${fonts}/DejaVuSans.ttf
    DEPENDS ${text_sources} ${web_dir}/font-chars.py
    COMMENT "Cutting the CJK face to the game's characters")
  add_custom_target(limbfall_fonts DEPENDS ${fonts}/WenQuanYiMicroHei-subset.ttf ${fonts}/DejaVuSans.ttf)
  add_dependencies(limbfall limbfall_fonts)

  file(WRITE ${web_exports} "[\"_main\",\"_lf_web_state\",\"_lf_web_page_hidden\",\"_lf_web_widget\",\"_lf_web_cover\"]")
  set(site ${CMAKE_BINARY_DIR}/site)
  set_target_properties(limbfall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(limbfall PRIVATE ${web_link} -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=@${web_exports} -sEXPORTED_RUNTIME_METHODS=[callMain,ccall,UTF8ToString] -sINVOKE_RUN=0
    --pre-js ${web_dir}/page-pre.js --preload-file ${fonts}@/fonts)
  set_property(TARGET limbfall APPEND PROPERTY LINK_DEPENDS ${web_dir}/page-pre.js)
  add_custom_target(limbfall_site ALL
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${site}/index.html
    COMMAND ${Python3_EXECUTABLE} ${web_dir}/site-sizes.py ${site}
    DEPENDS limbfall ${web_dir}/index.html ${web_dir}/site-sizes.py
    COMMENT "The page in ${site}")
else()
  # node: the real file system (the store is a real file) and the real environment.
  target_link_options(limbfall PRIVATE ${web_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0 --pre-js ${web_dir}/node-pre.js)
  set_property(TARGET limbfall APPEND PROPERTY LINK_DEPENDS ${web_dir}/node-pre.js)
endif()
