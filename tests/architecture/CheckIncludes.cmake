# Fails when game code (shell, garage, level, modes) includes a library that only the engine
# may know (SDL, GL, Bullet, SQLite, the JSON reader): they sit in the system's include folders,
# which the game's include root cannot keep out. Engine and app headers are kept out by the
# include root itself (CheckWall.cmake).
set(game_dirs shell garage level modes)
set(bad "")
foreach(dir ${game_dirs})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "[<\"](SDL|GL/|GLES|epoxy|btBullet|Bullet|LinearMath|BulletDynamics|sqlite3|nlohmann)")
        list(APPEND bad "${f}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Game code must not include the engine's libraries:\n${text}")
endif()
message(STATUS "game code names none of the engine's libraries")
