# Two faults of JUCE 7.0.5's VST3 wrapper are mended in copies made in the build tree from the
# framework's own files, at configure time and with CMake alone (a bare machine has no `patch`):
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
# - it stores a host's NaN or infinite parameter value, which the plug-in then shows and saves.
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
    zefrin_replace_once(common juce_VST3Common.h [=[
        flags.fetch_or (newFlags);

        if (MessageManager::getInstance()->isThisTheMessageThread())
            handleAsyncUpdate();
        else
            triggerAsyncUpdate();
]=] [=[
        flags.fetch_or (newFlags);

        // ZEFRIN: the host hears of a restart on its own thread only: at once when the request is
        // made there (inside the host's call), posted when the message thread is the host's (once it
        // has handed over its run loop), and otherwise kept for the next request made on its thread.
        const auto hostThread = hostThreadId.load();

        if (hostThread == nullptr)
            return;

        if (Thread::getCurrentThreadId() == hostThread)
        {
            cancelPendingUpdate();
            handleAsyncUpdate();
        }
        else if (MessageManager::getInstance()->getCurrentMessageThread() == hostThread)
        {
            triggerAsyncUpdate();
        }
    }

    // ZEFRIN: for a host that freezes when asked inside its own call (Ardour 7.3), and re-reads
    // nothing by itself: posted to the message thread, the host's once it has handed over its run
    // loop, so the request comes after the call has returned.
    void restartAfterTheHostsCall (int32 newFlags)
    {
        flags.fetch_or (newFlags);
        triggerAsyncUpdate();
    }

    // ZEFRIN: the thread the host makes its controller calls on (its UI thread).
    void setHostThread (Thread::ThreadID id) noexcept
    {
        hostThreadId = id;
]=])
    zefrin_replace_once(common juce_VST3Common.h [=[
    void handleAsyncUpdate() override
    {
        listener.restartComponentOnMessageThread (flags.exchange (0));
    }

    Listener& listener;
    std::atomic<int32> flags { 0 };
]=] [=[
    void handleAsyncUpdate() override
    {
        if (const auto pending = flags.exchange (0); pending != 0)
            listener.restartComponentOnMessageThread (pending);
    }

    Listener& listener;
    std::atomic<int32> flags { 0 };
    std::atomic<Thread::ThreadID> hostThreadId { nullptr };
]=])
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
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp [=[
    void setJucePrivateStateInformation (const void* data, int sizeInBytes)
    {
        if (pluginInstance->getBypassParameter() == nullptr)
        {
            if (comPluginInstance->getBypassParameter() != nullptr)
            {
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
]=] [=[
    // ZEFRIN: the trailer comes back from the host's copy of the state, which may be damaged, and
    // ValueTree::readFromData trusts every count in it (billions of empty reads, allocations of any
    // size, recursion as deep as the data says). The wrapper writes one flat tree of a few plain
    // values, so only that is read, each count checked against the bytes left. Anything else is
    // refused: an empty tree, read as a state without "Bypass" (not bypassed).
    static ValueTree readZefrinPrivateData (const void* data, size_t sizeInBytes)
    {
        // The wrapper writes one property ("Bypass").
        constexpr int mostProperties = 16;
        constexpr char arrayMarker = 7; // var's stream marker of an array, whose items hold counts of their own

        const auto typeBytes = std::strlen (kJucePrivateDataIdentifier) + 1;

        if (sizeInBytes < typeBytes || std::memcmp (data, kJucePrivateDataIdentifier, typeBytes) != 0)
            return {};

        MemoryInputStream in (data, sizeInBytes, false);
        in.setPosition ((int64) typeBytes);
        const auto numProperties = in.readCompressedInt();

        if (numProperties < 0 || numProperties > mostProperties)
            return {};

        ValueTree tree (kJucePrivateDataIdentifier);

        for (int i = 0; i < numProperties; ++i)
        {
            const auto name = in.readString();
            const auto valueStart = in.getPosition();
            const auto valueBytes = in.readCompressedInt();
            const auto valueEnd = in.getPosition() + valueBytes;

            if (name.isEmpty() || valueBytes <= 0 || valueBytes > in.getNumBytesRemaining()
                || in.readByte() == arrayMarker)
                return {};

            in.setPosition (valueStart);
            tree.setProperty (name, var::readFromStream (in), nullptr);

            if (in.getPosition() != valueEnd)
                return {};
        }

        if (in.readCompressedInt() != 0 || ! in.isExhausted())
            return {};

        return tree;
    }

    void setJucePrivateStateInformation (const void* data, int sizeInBytes)
    {
        if (pluginInstance->getBypassParameter() == nullptr)
        {
            if (comPluginInstance->getBypassParameter() != nullptr)
            {
                auto privateData = readZefrinPrivateData (data, static_cast<size_t> (sizeInBytes));
]=])
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp [=[
        if (auto* handler = getComponentHandler())
            handler->restartComponent (Vst::kParamValuesChanged);

        return Vst::EditController::setComponentState (stream);
]=] [=[
        // ZEFRIN: inside the host's call, as VST3 has it; Ardour 7.3 freezes when asked inside
        // its state load, so it is asked once the load has returned.
        componentRestarter.setHostThread (Thread::getCurrentThreadId());

        if (ardourHost)
            componentRestarter.restartAfterTheHostsCall (Vst::kParamValuesChanged);
        else
            componentRestarter.restart (Vst::kParamValuesChanged);

        return Vst::EditController::setComponentState (stream);
]=])
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp [=[
        blueCatPatchwork |= isBlueCatHost (context);

        return kResultTrue;
    }
]=] [=[
        blueCatPatchwork |= isBlueCatHost (context);
        ardourHost = isArdourHost (context);
        // ZEFRIN: VST3 hosts make their controller calls on their UI thread, this one included.
        componentRestarter.setHostThread (Thread::getCurrentThreadId());

        return kResultTrue;
    }

    // ZEFRIN: the host's own name, as it gives it (not the process's: the plug-in may be loaded
    // by a host inside another).
    static bool isArdourHost (FUnknown* context)
    {
        VSTComSmartPtr<Vst::IHostApplication> host;
        host.loadFrom (context);
        Vst::String128 name;
        return host != nullptr && host->getName (name) == kResultOk && toString (name) == "Ardour";
    }

    bool ardourHost = false;
]=])
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp [=[
        bool setNormalized (Vst::ParamValue v) override
        {
            v = jlimit (0.0, 1.0, v);
]=] [=[
        bool setNormalized (Vst::ParamValue v) override
        {
            // ZEFRIN: a value that is not a number is refused, and the host is asked to read back
            // the value the parameter keeps.
            if (! std::isfinite (v))
            {
                owner.componentRestarter.restart (Vst::kParamValuesChanged);
                return false;
            }

            v = jlimit (0.0, 1.0, v);
]=])
    zefrin_replace_once(wrapper juce_VST3_Wrapper.cpp [=[
static void setValueAndNotifyIfChanged (AudioProcessorParameter& param, float newValue)
{
    if (param.getValue() == newValue)
        return;
]=] [=[
static void setValueAndNotifyIfChanged (AudioProcessorParameter& param, float newValue)
{
    // ZEFRIN: every value the host sends (the controller's and the audio thread's) passes here; one
    // that is not a number leaves the parameter as it is.
    if (! std::isfinite (newValue) || param.getValue() == newValue)
        return;
]=])
    zefrin_write_mended_source(${patched_folder}/juce_VST3_Wrapper.cpp "${wrapper}")

    # The original unit only includes the wrapper; the mended copy takes its place. Its relative
    # includes ("../utility/...") resolve through the wrapper's own folder.
    set_source_files_properties(${original_unit} TARGET_DIRECTORY ${vst3_target} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${vst3_target} PRIVATE ${patched_folder}/juce_VST3_Wrapper.cpp)
    target_include_directories(${vst3_target} PRIVATE ${client_folder}/VST3)
endfunction()
