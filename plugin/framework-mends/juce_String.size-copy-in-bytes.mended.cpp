        // Text in the string's own encoding is copied byte for byte, so it is sized by its bytes:
        // ill-formed UTF-8 decodes to fewer bytes than it holds.
        auto bytesNeeded = std::is_same_v<CharPointer, CharPointerType>
                               ? text.sizeInBytes()
                               : sizeof (CharType) + CharPointerType::getBytesRequiredFor (text);
        auto dest = createUninitialisedBytes (bytesNeeded);
        CharPointerType (dest).writeAll (text);
