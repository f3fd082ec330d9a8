#pragma once

// Runs a call the host made into the plug-in. A host cannot handle an exception of ours, of any
// type (a framework or library may throw one that is no std::exception): none gets out. Answers
// whether the call ran to its end.
template <typename Call>
bool runGuardedForHost(Call&& call) noexcept
{
    try
    {
        call();
        return true;
    }
    catch (...)
    {
        return false;
    }
}
