#pragma once

#include <cxxabi.h>

// Runs a call and stops whatever it throws, of any type (a framework or library may throw one
// that is no std::exception); answers whether the call ran to its end. The one thing let through
// is the unwinding of a thread cancelled inside the call, as a host may cancel its own: the C
// library must finish it, and ends the whole process when a handler swallows it. That unwinding
// carries no object, so its handler binds to none: the sanitizer's null check is off here, and
// the call is never inlined, as the optimiser instruments inlined code by its caller's attributes.
template <typename Call>
__attribute__((no_sanitize("null"), noinline)) bool runStoppingExceptions(Call&& call)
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
