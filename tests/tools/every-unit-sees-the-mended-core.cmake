# Every object the build compiled took the core module's headers from the mended copy, never from
# the framework's folder: an inline function compiled from both would be mixed silently.
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<build> -DFRAMEWORK_CORE=<framework's juce_core folder>
#         -DMENDED_CORE=<mended copy's folder> -P every-unit-sees-the-mended-core.cmake
include(${CMAKE_CURRENT_LIST_DIR}/build-check-support.cmake)

execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t deps
    OUTPUT_VARIABLE deps RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ninja could not list what the objects include: ${errors}")
endif()

# The dependency log may name the mended copy, which lies in the build folder, relatively.
file(RELATIVE_PATH mended_relative ${BUILD_DIR} ${MENDED_CORE})
# One block per object: its name on the first line, then what it included.
string(REPLACE ";" "," deps "${deps}")
string(REPLACE "\n\n" ";" blocks "${deps}")
set(seeing_mended 0)
set(seeing_framework "")
foreach(block IN LISTS blocks)
    string(REGEX MATCH "^[^\n:]+" object "${block}")
    string(FIND "${block}" "${FRAMEWORK_CORE}/" framework_at)
    if(NOT framework_at EQUAL -1)
        list(APPEND seeing_framework ${object})
    elseif(block MATCHES "${mended_relative}/juce_core.h")
        math(EXPR seeing_mended "${seeing_mended} + 1")
    endif()
endforeach()

if(seeing_framework)
    zefrin_fail_naming(seeing_framework
        "These objects include the framework's own core (${FRAMEWORK_CORE}), not its mended copy"
        "Every target must have the copy's folder before the framework's modules in its include path, and compile the copy's juce_core.cpp.")
endif()
if(seeing_mended EQUAL 0)
    message(FATAL_ERROR "No compiled object includes the mended core (${MENDED_CORE}): build first.")
endif()
message(STATUS "${seeing_mended} objects include the mended core; none the framework's own.")
