#include "ChildRole.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr std::string_view roleOption = "--zefrin-child-role=";

std::map<std::string, test_support::ChildRole::Play>& roles()
{
    static std::map<std::string, test_support::ChildRole::Play> known;
    return known;
}

// Reads the descriptor to its end: once the child and whatever it started have let go of it.
std::string readToEnd(int descriptor)
{
    std::string text;
    char buffer[4096];
    for (;;)
    {
        const auto got = ::read(descriptor, buffer, sizeof(buffer));
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            return text;
    }
}

int exitStatusOf(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) != child)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts this program again with the arguments, its standard output on the descriptor given,
// every signal unblocked. posix_spawn runs no code of this process between its fork and exec.
pid_t startThisProgram(const std::vector<std::string>& arguments, int output)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    sigset_t none;
    sigemptyset(&none);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    if (::posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv.data(), environ) != 0)
        child = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}
} // namespace

namespace test_support
{
ChildRole::ChildRole(std::string roleName, Play play) : name(std::move(roleName))
{
    roles().emplace(name, std::move(play));
}

ChildRole::Ending ChildRole::run(const std::vector<std::string>& arguments) const
{
    // Not inherited by processes that other threads start meanwhile, which would hold the
    // output open past the child's end.
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return {};
    std::vector<std::string> commandLine{"/proc/self/exe", std::string(roleOption) + name};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    const auto child = startThisProgram(commandLine, output[1]);
    ::close(output[1]);
    Ending ending;
    ending.output = readToEnd(output[0]);
    ::close(output[0]);
    if (child > 0)
        ending.exitStatus = exitStatusOf(child);
    return ending;
}

std::optional<int> playChildRoleAskedFor(int argc, char** argv)
{
    if (argc < 2 || std::string_view(argv[1]).substr(0, roleOption.size()) != roleOption)
        return std::nullopt;
    const std::string name(std::string_view(argv[1]).substr(roleOption.size()));
    const auto role = roles().find(name);
    if (role == roles().end())
    {
        std::fprintf(stderr, "%s: no child role \"%s\"\n", argv[0], name.c_str());
        return 2;
    }
    return role->second(std::vector<std::string>(argv + 2, argv + argc));
}
} // namespace test_support
