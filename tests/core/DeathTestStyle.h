// The style of a death test that this test program can keep. A "threadsafe" death test starts the
// program anew for its child; where the program cannot be executed directly (an aarch64 build run
// under qemu-aarch64 on the build host, without a binfmt handler), that start fails and the child
// aborts, which a test that expects an abort would take for the death it checks. There the child
// is a fork of the running test program instead ("fast").
//
//   GTEST_FLAG_SET(death_test_style, deathtest::Style());
//
// A fork carries the state of the running program, so a case that needs a fresh process must not
// rely on it: it checks its own preconditions in the child.
#ifndef TESTS_CORE_DEATHTESTSTYLE_H
#define TESTS_CORE_DEATHTESTSTYLE_H

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace deathtest
{
// Whether this program can be executed anew as the death tests do: a child tries it, and a pipe
// that closes on a successful execution tells. The new program is killed at once.
inline bool CanReexecute()
{
    static const bool cbCan = []
    {
        std::error_code kError;
        // Under the emulator this is the emulated program, not the emulator.
        const std::string kSelf = std::filesystem::read_symlink("/proc/self/exe", kError).string();
        int aiPipe[2];
        if (kError || kSelf.empty() || pipe2(aiPipe, O_CLOEXEC) != 0)
        {
            return false;
        }
        const pid_t iPid = fork();
        if (iPid < 0)
        {
            close(aiPipe[0]);
            close(aiPipe[1]);
            return false;
        }
        if (iPid == 0)
        {
            close(aiPipe[0]);
            execl(kSelf.c_str(), kSelf.c_str(), "--gtest_list_tests", "--gtest_filter=-*", static_cast<char*>(nullptr));
            const int iExecError = errno;
            ssize_t iWritten = write(aiPipe[1], &iExecError, sizeof(iExecError));
            (void)iWritten;
            _exit(127);
        }
        close(aiPipe[1]);
        int iExecError = 0;
        ssize_t iRead = 0;
        do
        {
            iRead = read(aiPipe[0], &iExecError, sizeof(iExecError));
        } while (iRead < 0 && errno == EINTR);
        close(aiPipe[0]);
        kill(iPid, SIGKILL);
        waitpid(iPid, nullptr, 0);
        return iRead == 0;
    }();
    return cbCan;
}

inline const char* Style()
{
    return CanReexecute() ? "threadsafe" : "fast";
}
} // namespace deathtest

#endif // TESTS_CORE_DEATHTESTSTYLE_H
