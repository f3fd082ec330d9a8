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
