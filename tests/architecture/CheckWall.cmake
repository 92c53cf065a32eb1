# Runs the wall's try-compile project in a fresh build directory (try_compile results are
# cached, so an old directory would not test again).
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR}
                        -DGAME_INCLUDE_ROOT=${GAME_INCLUDE_ROOT}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the include wall between game code and the engine does not hold")
endif()
