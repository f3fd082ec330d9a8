# The plug-in's shared-code target is the one place where JUCE's modules are compiled for the
# product. Each layer of our own code is a static library that borrows that target's JUCE
# include paths and definitions, so every layer, test and the VST3 see one JUCE configuration.
set(ZEFRIN_PLUGIN_TARGET ZefrinChorus)

function(zefrin_use_plugin_juce_config target)
    target_include_directories(${target} SYSTEM PRIVATE
        $<TARGET_PROPERTY:${ZEFRIN_PLUGIN_TARGET},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:${ZEFRIN_PLUGIN_TARGET},COMPILE_DEFINITIONS>)
endfunction()

# zefrin_add_juce_layer(<target> <sources...>)
function(zefrin_add_juce_layer target)
    add_library(${target} STATIC ${ARGN})
    zefrin_use_plugin_juce_config(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE zefrin_warnings)
endfunction()

# Most of a unit's compile time is spent parsing the framework's and the test framework's
# headers; each heavy target parses them once, into a precompiled header. Loading a large
# precompiled header costs time too, so a target takes only the framework tier it uses.
option(ZEFRIN_UNITY_BUILD "Compile our own units in batches" ON)
set(ZEFRIN_STANDARD_PRECOMPILED_HEADERS <algorithm> <array> <atomic> <cmath> <functional> <map> <memory>
    <string> <vector>)
set(ZEFRIN_CORE_PRECOMPILED_HEADERS <juce_core/juce_core.h> <juce_data_structures/juce_data_structures.h>)
set(ZEFRIN_JUCE_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_formats/juce_audio_formats.h>)
set(ZEFRIN_TESTS_PRECOMPILED_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# zefrin_precompile_headers(<target> [CORE | JUCE] [TESTS])
# Our own units are also compiled in batches (unity build), so each batch loads the header once.
function(zefrin_precompile_headers target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "CORE;JUCE;TESTS" "" "")
    set(headers ${ZEFRIN_STANDARD_PRECOMPILED_HEADERS})
    foreach(tier CORE JUCE TESTS)
        if(arg_${tier})
            list(APPEND headers ${ZEFRIN_${tier}_PRECOMPILED_HEADERS})
        endif()
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${ZEFRIN_UNITY_BUILD})
endfunction()
