# The browser build (emscripten): the game as a web page in build-web/site/ (index.html, train-ride.js,
# train-ride.wasm, train-ride.data with the content and the fonts), and the headless runner for node
# (build-web/train-ride-node.js), which reads and writes the machine's files directly.
find_file(TRAIN_RIDE_WEB_FONT MTLmr3m.ttf PATHS /usr/share/fonts/truetype/motoya-l-maruberi NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
find_file(TRAIN_RIDE_WEB_LATIN_FONT Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT TRAIN_RIDE_WEB_FONT OR NOT TRAIN_RIDE_WEB_LATIN_FONT)
  message(FATAL_ERROR "the game's fonts (fonts-motoya-l-maruberi, fonts-comfortaa) are missing: bash scripts/install-deps.sh")
endif()

# What the data file holds, made from the sources (scripts/web-pack.sh): the content without its READMEs and
# with Vorbis sounds, and both faces cut down to the characters the game can show. The fonts are packed where
# the window finds them on the desktop.
set(TRAIN_RIDE_PACK_DIR ${PROJECT_BINARY_DIR}/pack)
file(GLOB_RECURSE TRAIN_RIDE_PACK_INPUTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*
     ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp
     ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h)
add_custom_command(
  OUTPUT ${TRAIN_RIDE_PACK_DIR}/fonts/shown.txt
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web-pack.sh ${PROJECT_SOURCE_DIR} ${TRAIN_RIDE_PACK_DIR}
          ${TRAIN_RIDE_WEB_FONT} ${TRAIN_RIDE_WEB_LATIN_FONT}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-pack.sh ${TRAIN_RIDE_PACK_INPUTS} ${TRAIN_RIDE_WEB_FONT}
          ${TRAIN_RIDE_WEB_LATIN_FONT}
  COMMENT "Packing the content and the fonts for the page"
  VERBATIM)
add_custom_target(train-ride-pack DEPENDS ${TRAIN_RIDE_PACK_DIR}/fonts/shown.txt)

set(TRAIN_RIDE_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(WEB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser_game.cpp ${CMAKE_CURRENT_LIST_DIR}/web_system.cpp)
# Nothing catches an exception (the JSON reader reports errors without throwing): no exception runtime, whose
# every call that may unwind goes through JavaScript.
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1)

target_sources(train-ride PRIVATE ${WEB_SOURCES})
target_compile_definitions(train-ride PRIVATE TRAIN_RIDE_PAGE=1)
set_target_properties(train-ride PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TRAIN_RIDE_SITE_DIR})
# Sized for the download: the code compiled -Os (the web preset) and the link's own passes at -Os, some 90 KB
# of gzip less than -O3 and still a frame per world step at 2560x1080 in headless Chromium on two cores. Not
# -Oz: with it emscripten links a C library whose memset and memcpy go a byte at a time, and the first frames
# clear and copy tens of megabytes of pixels (12 KB of gzip more).
target_link_options(train-ride PRIVATE ${WEB_COMMON_LINK}
  # The memory made by the script, not by the code: the saves can be read into it before the code is ready.
  -sIMPORTED_MEMORY=1
  -Os -sENVIRONMENT=web -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_train_ride_locate,_train_ride_text,_train_ride_saves_read
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL2's JavaScript calls emscripten library functions that nothing else asks for (listed in the file).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.txt
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
  "SHELL:--preload-file ${TRAIN_RIDE_PACK_DIR}/content@/content"
  "SHELL:--preload-file ${TRAIN_RIDE_PACK_DIR}/fonts/MTLmr3m.ttf@${TRAIN_RIDE_WEB_FONT}"
  "SHELL:--preload-file ${TRAIN_RIDE_PACK_DIR}/fonts/Comfortaa-Bold.ttf@${TRAIN_RIDE_WEB_LATIN_FONT}")
add_dependencies(train-ride train-ride-pack)
set_property(TARGET train-ride APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pre.js
             ${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.txt ${TRAIN_RIDE_PACK_DIR}/fonts/shown.txt)
# The page itself (a change re-runs the configure step, which copies it again); the manifest, the icons and
# the service worker for this build once the game is linked.
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${TRAIN_RIDE_SITE_DIR}/index.html COPYONLY)
set_property(TARGET train-ride APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/index.html
             ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest ${CMAKE_CURRENT_LIST_DIR}/sw.js
             ${PROJECT_SOURCE_DIR}/scripts/web-site.sh)
add_custom_command(TARGET train-ride POST_BUILD
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web-site.sh ${PROJECT_SOURCE_DIR} ${TRAIN_RIDE_SITE_DIR}
  VERBATIM)

add_executable(train-ride-node ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(train-ride-node PRIVATE train_ride_app game engine engine_sdl)
set_target_properties(train-ride-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# -O1: the runner is a test tool; a lighter link optimisation keeps CI's build short.
target_link_options(train-ride-node PRIVATE ${WEB_COMMON_LINK} -O1
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
