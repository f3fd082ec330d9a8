size_t String::getNumBytesAsUTF8() const noexcept
{
   #if (JUCE_STRING_UTF_TYPE == 8)
    // The bytes toRawUTF8 gives: ill-formed UTF-8 decodes to fewer, and a stream writing that
    // many would cut the text and its end off.
    return text.sizeInBytes() - 1;
   #else
    return CharPointer_UTF8::getBytesRequiredFor (text);
   #endif
}
