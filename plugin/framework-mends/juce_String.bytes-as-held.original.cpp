// Counts UTF-8 bytes by re-encoding each character the string decodes to.
size_t String::getNumBytesAsUTF8() const noexcept
{
    return CharPointer_UTF8::getBytesRequiredFor (text);
}
