#include "RunInTemporaryHome.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr std::array passedOnSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t workerProcess = 0;

void passOnToWorker(int signal)
{
    if (workerProcess > 0)
        kill(static_cast<pid_t>(workerProcess), signal);
}

sigset_t passedOnSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : passedOnSignals)
        sigaddset(&set, signal);
    return set;
}

[[noreturn]] void runAsWorker(const std::function<int()>& work, const std::string& home, pid_t supervisor,
                              const sigset_t& signalMask)
{
    // The worker ends with its supervisor, which alone removes the folder.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != supervisor)
        std::_Exit(1);
    setenv("HOME", home.c_str(), 1);
    sigprocmask(SIG_SETMASK, &signalMask, nullptr);
    std::exit(work());
}

int statusOf(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}
} // namespace

int bench_support::runInTemporaryHome(const std::function<int()>& work)
{
    // Held back until the worker exists and the handlers that pass them on are in place, so that
    // none can end this process between making the folder and removing it.
    const sigset_t passedOn = passedOnSignalSet();
    sigset_t signalMask;
    sigprocmask(SIG_BLOCK, &passedOn, &signalMask);

    std::error_code noTemporaryFolder;
    auto temporaryFolder = std::filesystem::temp_directory_path(noTemporaryFolder);
    if (noTemporaryFolder)
        temporaryFolder = "/tmp";
    std::string home = (temporaryFolder / "zefrin-bench-home-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr)
    {
        std::perror("cannot make a temporary home folder");
        return 1;
    }

    const pid_t supervisor = getpid();
    const pid_t worker = fork();
    if (worker == 0)
        runAsWorker(work, home, supervisor, signalMask);

    int waitStatus = 0;
    if (worker < 0)
        std::perror("cannot start the benchmarks' process");
    else
    {
        workerProcess = worker;
        struct sigaction passOn = {};
        passOn.sa_handler = passOnToWorker;
        sigemptyset(&passOn.sa_mask);
        for (const int signal : passedOnSignals)
        {
            // One that this process was started to ignore (a background job's interrupt) stays so.
            struct sigaction current = {};
            sigaction(signal, nullptr, &current);
            if (current.sa_handler != SIG_IGN)
                sigaction(signal, &passOn, nullptr);
        }
        sigprocmask(SIG_SETMASK, &signalMask, nullptr);
        while (waitpid(worker, &waitStatus, 0) < 0 && errno == EINTR)
        {
        }
    }

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return worker < 0 ? 1 : statusOf(waitStatus);
}
