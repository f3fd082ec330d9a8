# JUCE 7.0.5's VST3 wrapper trusts the size field of the private-data trailer it appends to the
# host state, and reads outside the state when that field is corrupted. The VST3 target compiles
# a patched copy of the wrapper, made in the build tree from the framework's own file, instead
# of the original unit.
find_program(ZEFRIN_PATCH_PROGRAM patch REQUIRED)

function(zefrin_use_patched_vst3_wrapper vst3_target)
    get_target_property(modules_root juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client_folder ${modules_root}/juce_audio_plugin_client)
    set(original_unit ${client_folder}/juce_audio_plugin_client_VST3.cpp)
    set(original_wrapper ${client_folder}/VST3/juce_VST3_Wrapper.cpp)
    set(patch_file ${PROJECT_SOURCE_DIR}/cmake/patches/juce-7.0.5-vst3-private-data-size.patch)
    set(patched_wrapper ${CMAKE_CURRENT_BINARY_DIR}/patched_juce/juce_VST3_Wrapper.cpp)

    if(NOT EXISTS ${original_wrapper})
        message(FATAL_ERROR "JUCE's VST3 wrapper is not at ${original_wrapper}")
    endif()

    add_custom_command(
        OUTPUT ${patched_wrapper}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/patched_juce
        COMMAND ${ZEFRIN_PATCH_PROGRAM} --quiet --force --output=${patched_wrapper} ${original_wrapper} ${patch_file}
        DEPENDS ${original_wrapper} ${patch_file}
        COMMENT "Patching JUCE's VST3 wrapper"
        VERBATIM)

    # The original unit only includes the wrapper; the patched copy takes its place. Its relative
    # includes ("../utility/...") resolve through the wrapper's own folder.
    set_source_files_properties(${original_unit} TARGET_DIRECTORY ${vst3_target} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${vst3_target} PRIVATE ${patched_wrapper})
    target_include_directories(${vst3_target} PRIVATE ${client_folder}/VST3)
endfunction()
