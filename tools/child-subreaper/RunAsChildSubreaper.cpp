// Runs a command as a child subreaper: a process that the command starts and that loses its
// parent is re-parented to the command, not to the system's first process, so the test scripts
// find every process a shard started by its parent links, without the privilege a process
// namespace needs. The setting outlives the exec.
//   run-as-child-subreaper <command> [arguments...]
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fputs("usage: run-as-child-subreaper <command> [arguments...]\n", stderr);
        return 2;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L) != 0)
    {
        std::fprintf(stderr, "run-as-child-subreaper: cannot become a child subreaper: %s\n", std::strerror(errno));
        return 1;
    }
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "run-as-child-subreaper: cannot run %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
