#pragma once

#include <cerrno>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace test_support
{
// Runs the body in a copy of this process made with fork, and answers how the copy ended: the
// body's answer as its exit status, -1 when it ended any other way (killed, or no copy made).
// The copy ends with _exit, running nothing of this process's own ending, so a body may stop it
// at any point, as a kill would. It runs on one thread: the body keeps to what needs no lock
// another thread may hold (files, the classes under test), never the message loop.
inline int exitStatusOfChild(const std::function<int()>& body)
{
    const auto child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(body());
    int status = 0;
    while (::waitpid(child, &status, 0) != child)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace test_support
