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
