# The two WebAssembly programs: `sniper` for the browser page (web/), and
# `sniper-node`, the same game run by node on the real file system, which
# the parity check compares with the desktop build's state dumps.
# SDL2, built from its own sources rather than as emscripten's port, calls
# two runtime functions that nothing else pulls in; their names start with
# a dollar sign, which no shell should see, so they are read from a file.
set(web_common_links
  -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl-library-functions.json)

set_target_properties(sniper PROPERTIES SUFFIX ".js")
target_link_options(sniper PRIVATE ${web_common_links}
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\",\"ccall\"]"
  -sINVOKE_RUN=0)

add_executable(sniper-node app/main.cpp)
target_compile_options(sniper-node PRIVATE ${SNIPER_WARNINGS})
target_link_libraries(sniper-node PRIVATE app)
set_target_properties(sniper-node PROPERTIES SUFFIX ".js")
# Node 20's own fetch trips this emscripten's asynchronous loader; compiling
# the wasm synchronously never reaches it.
target_link_options(sniper-node PRIVATE ${web_common_links}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
