#pragma once

#include <functional>

namespace bench_support
{
// Runs the work in a child process whose HOME is a fresh temporary folder, so that settings and
// preset folders stay away from the real user's, and removes the folder once the child has ended,
// however it ended: returned, failed, crashed, or was interrupted (an interrupt, hang-up, quit or
// termination sent to this process is passed on to the child). Only SIGKILL sent to this process
// itself, which nothing can catch, leaves the folder behind; the child then ends too.
// Answers the child's exit status, or 128 plus the signal that ended it.
int runInTemporaryHome(const std::function<int()>& work);
} // namespace bench_support
