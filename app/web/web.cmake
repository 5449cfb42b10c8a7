# The browser build (emscripten): the game as a web page in build-web/site/ (index.html, train-ride.js,
# train-ride.wasm, train-ride.data with the content and the font), and the headless runner for node
# (build-web/train-ride-node.js), which reads and writes the machine's files directly.
find_file(TRAIN_RIDE_WEB_FONT MTLmr3m.ttf PATHS /usr/share/fonts/truetype/motoya-l-maruberi NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT TRAIN_RIDE_WEB_FONT)
  message(FATAL_ERROR "the game's font (fonts-motoya-l-maruberi) is missing: bash scripts/install-deps.sh")
endif()

set(TRAIN_RIDE_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(WEB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser_game.cpp ${CMAKE_CURRENT_LIST_DIR}/web_system.cpp)
# Catching is compiled into the JSON reader only (engine/CMakeLists.txt); the link brings its runtime.
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sDISABLE_EXCEPTION_CATCHING=0)

target_sources(train-ride PRIVATE ${WEB_SOURCES})
target_compile_definitions(train-ride PRIVATE TRAIN_RIDE_PAGE=1)
set_target_properties(train-ride PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TRAIN_RIDE_SITE_DIR})
target_link_options(train-ride PRIVATE ${WEB_COMMON_LINK}
  -sENVIRONMENT=web -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_train_ride_locate,_train_ride_open_url
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL2's JavaScript calls emscripten library functions that nothing else asks for (listed in the file).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.txt
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${TRAIN_RIDE_WEB_FONT}@${TRAIN_RIDE_WEB_FONT}"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/README.md")
set_property(TARGET train-ride APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pre.js
                                                           ${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.txt)
# The page itself (a change re-runs the configure step, which copies it again).
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${TRAIN_RIDE_SITE_DIR}/index.html COPYONLY)

add_executable(train-ride-node ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(train-ride-node PRIVATE train_ride_app game engine engine_sdl)
set_target_properties(train-ride-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# -O1: the runner is a test tool; a lighter link optimisation keeps CI's build short.
target_link_options(train-ride-node PRIVATE ${WEB_COMMON_LINK} -O1
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
