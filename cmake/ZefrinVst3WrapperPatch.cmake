# Two faults of JUCE 7.0.5's VST3 wrapper are mended in copies made in the build tree from the
# framework's own files, at configure time and with CMake alone (a bare machine has no `patch`):
# - it trusts the size field of the private-data trailer it appends to the host state, and reads
#   outside the state when that field is corrupted;
# - every audio block copies each bus's channel mapping by value, which allocates on the audio
#   thread.
# Each mend names the exact text it replaces; a JUCE whose text differs stops the configuration
# instead of building an unmended wrapper.

# zefrin_replace_once(<content-var> <file-name> <original> <replacement>)
function(zefrin_replace_once content_var file_name original replacement)
    string(FIND "${${content_var}}" "${original}" first)
    string(FIND "${${content_var}}" "${original}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "The text to mend in ${file_name} is not there exactly once; is this JUCE 7.0.5?")
    endif()
    string(REPLACE "${original}" "${replacement}" mended "${${content_var}}")
    set(${content_var} "${mended}" PARENT_SCOPE)
endfunction()

# Reads a framework file with its line ends made plain, so the texts below match.
function(zefrin_read_juce_source path content_var)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "JUCE's file is not at ${path}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    set(${content_var} "${content}" PARENT_SCOPE)
endfunction()

# Writes only when the text changed, so a re-configure recompiles nothing.
function(zefrin_write_mended_source path content)
    file(WRITE ${path}.new "${content}")
    file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
    file(REMOVE ${path}.new)
endfunction()

function(zefrin_use_patched_vst3_wrapper vst3_target)
    get_target_property(modules_root juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client_folder ${modules_root}/juce_audio_plugin_client)
    set(original_unit ${client_folder}/juce_audio_plugin_client_VST3.cpp)
    set(patched_folder ${CMAKE_CURRENT_BINARY_DIR}/patched_juce)

    zefrin_read_juce_source(${modules_root}/juce_audio_processors/format_types/juce_VST3Common.h common)
    zefrin_replace_once(common juce_VST3Common.h
        "            const auto mapping = map[busIndex];\n"
        "            const auto& mapping = map[busIndex];\n")
    zefrin_write_mended_source(${patched_folder}/juce_VST3Common.h "${common}")

    zefrin_read_juce_source(${client_folder}/VST3/juce_VST3_Wrapper.cpp wrapper)
    # The wrapper takes the mended header from beside itself.
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp
        "#include <juce_audio_processors/format_types/juce_VST3Common.h>\n"
        "#include \"juce_VST3Common.h\"\n")
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]=] [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // ZEFRIN: a size field that does not fit the data (a corrupted state) would move
                // every read below outside it. Such a trailer is skipped and the whole block goes
                // to the plug-in, which checks its own length field.
                const auto trailerOverhead = (uint64) (jucePrivDataIdentifierSize + 2 * sizeof (uint64));

                if (size >= trailerOverhead && privateDataSize <= size - trailerOverhead)
                {
                    size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                    if (privateDataSize > 0)
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
]=])
    zefrin_write_mended_source(${patched_folder}/juce_VST3_Wrapper.cpp "${wrapper}")

    # The original unit only includes the wrapper; the mended copy takes its place. Its relative
    # includes ("../utility/...") resolve through the wrapper's own folder.
    set_source_files_properties(${original_unit} TARGET_DIRECTORY ${vst3_target} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${vst3_target} PRIVATE ${patched_folder}/juce_VST3_Wrapper.cpp)
    target_include_directories(${vst3_target} PRIVATE ${client_folder}/VST3)
endfunction()
