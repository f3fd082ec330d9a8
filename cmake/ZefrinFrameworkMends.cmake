# Faults of JUCE 7.0.5 are mended in copies made in the build tree from the framework's own files,
# at configure time and with CMake alone (a bare machine has no `patch`).
#
# In the core module, which every unit of every target sees mended (a copy of the whole module
# in the build tree stands first in every include path, and its unit is compiled in place of the
# framework's):
# - a string made from UTF-8 text sizes its buffer by the characters it decodes, then copies the
#   bytes: ill-formed bytes (a stray continuation byte, a lone lead byte, an overlong form) decode
#   shorter, and the copy runs past the buffer;
# - a string's UTF-8 size is counted the same way, so a stream writing it cuts off its end and
#   its terminator;
# - a step along UTF-8 text skips as many bytes as a lead byte announces without looking at them,
#   so a lead byte near the end steps over the terminator, and every walk (substring, [], file
#   names and extensions, wildcards, tokens) reads past the string; a step back, the count of
#   characters and the validity check each disagree with that step and with the decoder in
#   their own way (a conversion sized by the count writes past its buffer; tokens end before
#   they start); a count up to a limit stops at a character that decodes to zero (a stray
#   continuation byte), short of the whole count, so [] asserts on an index inside the string;
# - the list of the user's folders (~/.config/user-dirs.dirs) is read whatever it is: a FIFO
#   there blocks the process for good, a device never ends;
# - a HOME that does not start at the root names the home folder: "~" asks for the home folder
#   again until the stack runs out, any other is read from the working folder, and so is a
#   folder the list names by a path that does not start at the root.
# - a path's ".." at the root takes the root away with it ("/../x" becomes "x"), and a path whose
#   ".." and "." come down to the root becomes an empty one ("/a/../."): a path from the root that
#   climbs above it (a HOME, a folder the list names, any path joined to one) is read from the
#   working folder.
#
# In the VST3 wrapper:
# - it trusts the size field of the private-data trailer it appends to the host state, and reads
#   outside the state when that field is corrupted;
# - it reads the trailer's contents with ValueTree::readFromData, which trusts every count in them:
#   a damaged trailer of a few bytes keeps it busy for a minute, or asks for gigabytes;
# - every audio block copies each bus's channel mapping by value, which allocates on the audio
#   thread;
# - it asks the host to restart the component from whatever thread the request was made on, or
#   posts it to the framework's message thread, which on Linux is a thread of the plug-in's own
#   until the host hands over its run loop; VST3 wants the request on the host's UI thread;
# - Ardour 7.3 holds a lock across its state load that its restartComponent takes again, so the
#   request VST3 wants inside setComponentState freezes it for good;
# - it stores a host's NaN or infinite parameter value, which the plug-in then shows and saves;
# - its message thread opens the X display at start, and falls back to ":0" when the host names
#   none: a host run without a display joins whatever server is there, and ends with it.
# Each mend is a pair of code files in plugin/framework-mends, named after the framework file it
# changes: <file>.<mend>.original.<ext> holds the exact text it replaces, <file>.<mend>.mended.<ext>
# the text that takes its place (diff the two to read the mend). A JUCE whose text differs stops
# the configuration instead of building an unmended framework.

set(ZEFRIN_FRAMEWORK_MENDS_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../plugin/framework-mends)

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

# Reads a file with its line ends made plain, so the framework's texts and the mends' match; a
# change to it configures the build again.
function(zefrin_read_plain_text path content_var)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "There is no file at ${path}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    set(${content_var} "${content}" PARENT_SCOPE)
endfunction()

# zefrin_apply_mend(<content-var> <file-name> <mend>): the mend's original text in the framework
# file's content, exactly once, becomes its mended text.
function(zefrin_apply_mend content_var file_name mend)
    get_filename_component(stem ${file_name} NAME_WLE)
    get_filename_component(extension ${file_name} LAST_EXT)
    set(mend_path ${ZEFRIN_FRAMEWORK_MENDS_FOLDER}/${stem}.${mend})
    zefrin_read_plain_text(${mend_path}.original${extension} original)
    zefrin_read_plain_text(${mend_path}.mended${extension} mended)
    zefrin_replace_once(${content_var} ${file_name} "${original}" "${mended}")
    set(${content_var} "${${content_var}}" PARENT_SCOPE)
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

    zefrin_read_plain_text(${modules_root}/juce_audio_processors/format_types/juce_VST3Common.h common)
    foreach(mend channel-mapping-by-reference restart-on-host-thread restart-only-when-pending)
        zefrin_apply_mend(common juce_VST3Common.h ${mend})
    endforeach()
    zefrin_write_mended_source(${patched_folder}/juce_VST3Common.h "${common}")

    zefrin_read_plain_text(${client_folder}/utility/juce_LinuxMessageThread.h message_thread)
    zefrin_apply_mend(message_thread juce_LinuxMessageThread.h display-only-when-named)
    zefrin_write_mended_source(${patched_folder}/juce_LinuxMessageThread.h "${message_thread}")

    zefrin_read_plain_text(${client_folder}/VST3/juce_VST3_Wrapper.cpp wrapper)
    # The first two mends have the wrapper take the mended headers from beside itself.
    foreach(mend mended-common-header mended-message-thread-header private-data-size-check private-data-reader
                 restart-after-state-load host-thread-and-ardour finite-normalised-value finite-host-value)
        zefrin_apply_mend(wrapper juce_VST3_Wrapper.cpp ${mend})
    endforeach()
    zefrin_write_mended_source(${patched_folder}/juce_VST3_Wrapper.cpp "${wrapper}")

    # The original unit only includes the wrapper; the mended copy takes its place. Its relative
    # includes ("../utility/...") resolve through the wrapper's own folder.
    set_source_files_properties(${original_unit} TARGET_DIRECTORY ${vst3_target} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${vst3_target} PRIVATE ${patched_folder}/juce_VST3_Wrapper.cpp)
    target_include_directories(${vst3_target} PRIVATE ${client_folder}/VST3)
endfunction()

# The core module, mended, in the build tree; made once at configure time from the framework's
# files, written only where they differ, so a re-configure recompiles nothing. Its folder stands
# first in the include path of every target defined after this call: <juce_core/...> from any
# unit (the framework's other modules, our own code, precompiled headers) finds the mended copy.
function(zefrin_mend_framework_core)
    get_target_property(modules_root juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    set(core_folder ${modules_root}/juce_core)
    set(mended_root ${CMAKE_BINARY_DIR}/mended_juce_modules)
    set(mended_folder ${mended_root}/juce_core)

    # The files mended, each with its mends in the order they apply.
    set(mended_files text/juce_String.cpp text/juce_CharPointer_UTF8.h text/juce_CharacterFunctions.h
        native/juce_linux_Files.cpp files/juce_File.cpp)
    set(mends_of_text/juce_String.cpp size-copy-in-bytes bytes-as-held stream-bytes-as-held)
    set(mends_of_text/juce_CharPointer_UTF8.h walk-helpers walk-by-continuation-bytes length-as-walked
        length-up-to-as-walked strict-validity)
    set(mends_of_text/juce_CharacterFunctions.h token-end-at-character-start)
    set(mends_of_native/juce_linux_Files.cpp bounded-folder-list absolute-home absolute-folder-list-entries)
    set(mends_of_files/juce_File.cpp root-is-its-own-parent reduced-to-the-root)

    file(GLOB_RECURSE module_files LIST_DIRECTORIES FALSE RELATIVE ${core_folder} ${core_folder}/*)
    foreach(file_name IN LISTS module_files)
        if(NOT file_name IN_LIST mended_files)
            get_filename_component(parent ${mended_folder}/${file_name} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(COPY_FILE ${core_folder}/${file_name} ${mended_folder}/${file_name} ONLY_IF_DIFFERENT)
        endif()
    endforeach()
    foreach(file_name IN LISTS mended_files)
        zefrin_read_plain_text(${core_folder}/${file_name} content)
        get_filename_component(base_name ${file_name} NAME)
        foreach(mend IN LISTS mends_of_${file_name})
            zefrin_apply_mend(content ${base_name} ${mend})
        endforeach()
        zefrin_write_mended_source(${mended_folder}/${file_name} "${content}")
    endforeach()

    # Both as system folders, in this order: a folder given as a plain -I is searched before every
    # -isystem one, and the framework's own headers raise no warnings in our code.
    include_directories(BEFORE SYSTEM ${modules_root})
    include_directories(BEFORE SYSTEM ${mended_root})
    set(ZEFRIN_MENDED_JUCE_CORE_FOLDER ${mended_folder} PARENT_SCOPE)
endfunction()

# The core module compiles as one unit, juce_core.cpp, which every target using the core compiles
# itself: the mended copy's unit takes the framework's place.
function(zefrin_use_mended_core target)
    get_target_property(modules_root juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    set_source_files_properties(${modules_root}/juce_core/juce_core.cpp TARGET_DIRECTORY ${target}
        PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${target} PRIVATE ${ZEFRIN_MENDED_JUCE_CORE_FOLDER}/juce_core.cpp)
endfunction()
