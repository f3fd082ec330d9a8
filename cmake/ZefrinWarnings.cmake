# Warnings for our own code only: JUCE's module sources are compiled inside our targets, so a
# target-wide warning flag would also reach them.
set(ZEFRIN_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wunused -Wdouble-promotion -Wformat=2)

add_library(zefrin_warnings INTERFACE)
target_compile_options(zefrin_warnings INTERFACE ${ZEFRIN_WARNING_FLAGS})

# For targets that compile JUCE modules: warn on the target's own sources and treat the
# framework's headers as system headers.
function(zefrin_use_juce_warnings target)
    get_target_property(own_sources ${target} SOURCES)
    set_source_files_properties(${own_sources} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${ZEFRIN_WARNING_FLAGS}")
    get_target_property(juce_includes juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(${target} SYSTEM PRIVATE ${juce_includes})
endfunction()
