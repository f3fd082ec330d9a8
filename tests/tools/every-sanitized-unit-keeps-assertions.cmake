# Every unit of a sanitizer build is compiled with the Sanitize configuration's flags and keeps its
# assertions, which its tests are the only runs to fire: a unit that defines NDEBUG compiles assert
# out, and one that takes the framework's definitions without _DEBUG compiles jassert out (on
# Linux the framework's JUCE_DEBUG comes from _DEBUG alone).
#   cmake -DBUILD_DIR=<build> -DSANITIZE_FLAGS=<the configuration's flags>
#         -P every-sanitized-unit-keeps-assertions.cmake
include(${CMAKE_CURRENT_LIST_DIR}/build-check-support.cmake)

set(commands_file ${BUILD_DIR}/compile_commands.json)
if(NOT EXISTS ${commands_file})
    message(FATAL_ERROR "There is no ${commands_file}: configure with CMAKE_EXPORT_COMPILE_COMMANDS.")
endif()
file(READ ${commands_file} commands)
string(JSON count LENGTH "${commands}")
if(count EQUAL 0)
    message(FATAL_ERROR "${commands_file} names no unit.")
endif()
separate_arguments(flags UNIX_COMMAND "${SANITIZE_FLAGS}")

set(without_assertions "")
set(without_flags "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON command GET "${commands}" ${index} command)
    string(JSON unit GET "${commands}" ${index} file)
    if(command MATCHES "[ \t]-D[ \t]*_?NDEBUG([= \t]|$)")
        list(APPEND without_assertions "${unit} (NDEBUG)")
    elseif(command MATCHES "[ \t]-DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED" AND NOT command MATCHES "[ \t]-D_DEBUG([= \t]|$)")
        list(APPEND without_assertions "${unit} (the framework's, without _DEBUG)")
    endif()
    foreach(flag IN LISTS flags)
        string(FIND "${command} " " ${flag} " at)
        if(at EQUAL -1)
            list(APPEND without_flags "${unit} (no ${flag})")
        endif()
    endforeach()
endforeach()

if(without_assertions)
    zefrin_fail_naming(without_assertions "These units compile their assertions out"
        "The Sanitize configuration keeps assertions on: it takes Debug's definitions where the framework adds NDEBUG (cmake/ZefrinAssertions.cmake).")
endif()
if(without_flags)
    zefrin_fail_naming(without_flags "These units lack the Sanitize configuration's flags (${SANITIZE_FLAGS})"
        "A cache made before the flags were set keeps empty ones: configure this build folder afresh.")
endif()
message(STATUS "${count} units keep their assertions, with ${SANITIZE_FLAGS}.")
