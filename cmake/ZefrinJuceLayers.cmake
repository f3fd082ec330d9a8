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
# headers. Our own units are compiled in batches (unity build), so a batch parses them once,
# and targets with several batches load them precompiled. A precompiled header costs as much as
# a few batches to make, so the layers share one, and small targets have none.
option(ZEFRIN_UNITY_BUILD "Compile our own units in batches" ON)
set(ZEFRIN_STANDARD_PRECOMPILED_HEADERS <algorithm> <array> <atomic> <cmath> <functional> <map> <memory>
    <string> <vector>)
set(ZEFRIN_JUCE_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_formats/juce_audio_formats.h>)
set(ZEFRIN_TESTS_PRECOMPILED_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

function(zefrin_compile_in_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${ZEFRIN_UNITY_BUILD})
endfunction()

# The layers' shared precompiled header: made once with exactly their configuration and flags.
function(zefrin_add_layer_precompiled_header)
    set(anchor ${CMAKE_BINARY_DIR}/zefrin_layer_pch.cpp)
    if(NOT EXISTS ${anchor})
        file(WRITE ${anchor} "// Anchors the layers' shared precompiled header.\n")
    endif()
    add_library(zefrin_layer_pch OBJECT ${anchor})
    zefrin_use_plugin_juce_config(zefrin_layer_pch)
    target_link_libraries(zefrin_layer_pch PRIVATE zefrin_warnings)
    target_precompile_headers(zefrin_layer_pch PRIVATE ${ZEFRIN_STANDARD_PRECOMPILED_HEADERS}
        ${ZEFRIN_JUCE_PRECOMPILED_HEADERS})
endfunction()

# zefrin_precompile_headers(<target> [JUCE] [TESTS])
# JUCE alone is a layer of ours, which takes the layers' shared header.
function(zefrin_precompile_headers target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "JUCE;TESTS" "" "")
    zefrin_compile_in_batches(${target})
    if(arg_JUCE AND NOT arg_TESTS)
        target_precompile_headers(${target} REUSE_FROM zefrin_layer_pch)
        return()
    endif()
    set(headers ${ZEFRIN_STANDARD_PRECOMPILED_HEADERS})
    foreach(tier JUCE TESTS)
        if(arg_${tier})
            list(APPEND headers ${ZEFRIN_${tier}_PRECOMPILED_HEADERS})
        endif()
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
