#pragma once

#include <cxxabi.h>

// Runs a call the host made into the plug-in. A host cannot handle an exception of ours, of any
// type (a framework or library may throw one that is no std::exception): none gets out. Answers
// whether the call ran to its end. The one thing let through is the unwinding of a thread the
// host cancels inside the call: the C library must finish it, or it ends the whole process.
template <typename Call>
bool runGuardedForHost(Call&& call)
{
    try
    {
        call();
        return true;
    }
    catch (abi::__forced_unwind&)
    {
        throw;
    }
    catch (...)
    {
        return false;
    }
}
