# Runs the layers' try-compile project in a fresh build directory (try_compile results are
# cached, so an old directory would not test again).
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR}
                        -DENGINE_INCLUDE_ROOT=${ENGINE_INCLUDE_ROOT}
                        -DLAYERS_FILE=${LAYERS_FILE}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "an engine layer reaches a header above or beside it")
endif()
