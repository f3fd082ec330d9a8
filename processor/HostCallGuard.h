#pragma once

#include "presets/ExceptionStop.h"

#include <utility>

// Runs a call the host made into the plug-in. A host cannot handle an exception of ours: none
// gets out, but the unwinding of a thread the host cancels inside the call goes on to its end.
// Answers whether the call ran to its end.
template <typename Call>
bool runGuardedForHost(Call&& call)
{
    return runStoppingExceptions(std::forward<Call>(call));
}
