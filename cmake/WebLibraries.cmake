# The libraries of the browser build, under the target names the desktop's packages give
# them, so the engine and the game link the same names. scripts/web builds them from Debian's
# source packages into ROADLINE_WEB_DEPS/prefix; the header-only ones (glm, nlohmann-json, stb)
# are the machine's own packages, linked into ROADLINE_WEB_DEPS/headers.
if(NOT ROADLINE_WEB_DEPS)
  message(FATAL_ERROR "ROADLINE_WEB_DEPS is not set: build the browser target with scripts/web")
endif()
set(web_prefix ${ROADLINE_WEB_DEPS}/prefix)
set(web_headers ${ROADLINE_WEB_DEPS}/headers)

# Stand-ins for what emscripten's libc++ 13 and GL headers lack (web/include), ahead of
# everything else.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
# The coroutine stand-in is <experimental/coroutine>, which clang 14 calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# clang's own warnings that the desktop's g++ (where every warning is an error) does not
# give: typeid of a smart pointer's target, coroutines that start themselves again (no
# recursion: a new routine), a field or a lambda capture left unused.
target_compile_options(roadline_warnings INTERFACE -Wno-potentially-evaluated-expression
                       -Wno-infinite-recursion -Wno-unused-private-field
                       -Wno-unused-lambda-capture)
add_link_options(-fexceptions)
# A routine that awaits another hands control back by a tail call (symmetric transfer), which
# WebAssembly has as a feature of its own: Chrome 112, Firefox 121 and Safari 18.2 on.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

function(web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(libs "")
  foreach(l ${W_LIBS})
    if(NOT EXISTS ${web_prefix}/lib/lib${l}.a)
      message(FATAL_ERROR "${web_prefix}/lib/lib${l}.a is missing: run scripts/web")
    endif()
    list(APPEND libs ${web_prefix}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
endfunction()

web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_prefix}/include/SDL2 ${web_prefix}/include)
web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf harfbuzz freetype INCLUDES ${web_prefix}/include/SDL2)
web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES ${web_prefix}/include/SDL2)
web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
            INCLUDES ${web_prefix}/include/bullet)
web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${web_prefix}/include)
web_library(PkgConfig::IMGUI LIBS imgui INCLUDES ${web_prefix}/include/imgui)
# stb's implementations are compiled once in the engine (engine/web/StbImplementations.cpp).
web_library(PkgConfig::STB INCLUDES ${web_headers}/stb)
web_library(PkgConfig::EPOXY)
web_library(glm::glm INCLUDES ${web_headers})
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
