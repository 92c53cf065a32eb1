# The engine's layers, bottom to top. Each is a library of its own that may include only its
# own headers and those of the layers it sits on (ROADLINE_ENGINE_ON_<layer>, and what those
# sit on in turn): layers side by side (physics, audio, anim) do not see each other. The engine
# build (src/engine/CMakeLists.txt) gives each layer an include root holding its folders and
# nothing else, so an upward include does not compile; tests/architecture/CheckLayers.cmake
# reads the same table to check every #include line of the engine.
#
#   core      the engine's root files: scene graph, behaviours, routines, tweens, the runtime's
#             frame loop, stored progress, the backends' interfaces
#   scenes    scene files, assets and their loading
#   physics   Bullet, colliders, bodies, triggers       (side by side with audio and anim)
#   audio     the mixer and the sound output
#   anim      animator clips
#   vehicles  the vehicle package: handling, rigs, the autopilot, the chase camera
#   traffic   road traffic driven along the lanes             (side by side with render and up)
#   render    the 3D renderer and the 2D batch (GL)
#   ui        the user interface: layout, pointers, text
#   window    the window, its screen layers and input (SDL)
#   assembly  the engine put together: every layer's component types in one table
set(ROADLINE_ENGINE_LAYERS core scenes physics audio anim vehicles traffic render ui window assembly)

# The folders of src/engine each layer holds ("." the root files of src/engine itself).
set(ROADLINE_ENGINE_FOLDERS_core .)
set(ROADLINE_ENGINE_FOLDERS_scenes scenes)
set(ROADLINE_ENGINE_FOLDERS_physics physics)
set(ROADLINE_ENGINE_FOLDERS_audio audio)
set(ROADLINE_ENGINE_FOLDERS_anim anim)
set(ROADLINE_ENGINE_FOLDERS_vehicles vehicles)
set(ROADLINE_ENGINE_FOLDERS_traffic traffic)
set(ROADLINE_ENGINE_FOLDERS_render render)
set(ROADLINE_ENGINE_FOLDERS_ui ui)
set(ROADLINE_ENGINE_FOLDERS_window window input)
set(ROADLINE_ENGINE_FOLDERS_assembly assembly)

# The browser's forms of the services (src/engine/web, built only under emscripten), each in
# the layer of what it stands in for.
set(ROADLINE_ENGINE_WEB_core web/BrowserOpener.cpp)
set(ROADLINE_ENGINE_WEB_render web/StbImplementations.cpp)

# The layers each one sits on directly.
set(ROADLINE_ENGINE_ON_core "")
set(ROADLINE_ENGINE_ON_scenes core)
set(ROADLINE_ENGINE_ON_physics scenes)
set(ROADLINE_ENGINE_ON_audio scenes)
set(ROADLINE_ENGINE_ON_anim scenes)
set(ROADLINE_ENGINE_ON_vehicles physics audio anim)
set(ROADLINE_ENGINE_ON_traffic vehicles)
set(ROADLINE_ENGINE_ON_render vehicles)
set(ROADLINE_ENGINE_ON_ui render)
set(ROADLINE_ENGINE_ON_window ui)
set(ROADLINE_ENGINE_ON_assembly window traffic)

# roadline_engine_reach(layer out): the layer and every layer below it.
function(roadline_engine_reach layer out)
  set(reach ${layer})
  foreach(below ${ROADLINE_ENGINE_ON_${layer}})
    roadline_engine_reach(${below} more)
    list(APPEND reach ${more})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()
