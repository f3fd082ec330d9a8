   #if (JUCE_STRING_UTF_TYPE == 8)
    // Every byte of the text, as getNumBytesAsUTF8 counts them.
    stream.write (text.text.getAddress(), text.text.sizeInBytes() - 1);
   #else
    auto numBytes = CharPointer_UTF8::getBytesRequiredFor (text.text);
