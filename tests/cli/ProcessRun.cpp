/*
 * Starts the program in a forked child whose standard streams are pipes, then serves those pipes
 * from one poll loop until both outputs report end of file. The wait for the child comes after the
 * loop, because a child blocked on a full pipe would not exit. Parent and child each close the
 * pipe ends they do not use: a write end left open would hide the end of file.
 */
#include "ProcessRun.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace velquin::test {

namespace {

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options)
{
    std::signal(SIGPIPE, SIG_IGN); // a program may exit before reading all its input
    int inPipe[2], outPipe[2], errPipe[2];
    if (::pipe(inPipe) != 0 || ::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
        throw std::runtime_error("pipe failed");

    int terminal = -1;
    std::string terminalName;
    if (options.outToTerminal) {
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
            throw std::runtime_error("no pseudo terminal");
        terminalName = ::ptsname(terminal);
    }

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        // In the terminal case nothing writes to outPipe, so the parent reads its end of file at
        // once and result.out stays empty.
        if (options.outToTerminal) {
            const int slave = ::open(terminalName.c_str(), O_RDWR | O_NOCTTY);
            ::dup2(slave, 1);
        } else {
            ::dup2(outPipe[1], 1);
        }
        ::dup2(errPipe[1], 2);
        // The copies made by dup2 stay open. If the child kept inPipe[1], it would hold a write
        // end of its own input and not see it end.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            ::close(fd);
        // The child speaks Japanese whatever the developer's desktop locale,
        // unless the run names a locale variable itself.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            if (!options.env.contains(name))
                ::unsetenv(name);
        if (!options.env.contains("LANG"))
            ::setenv("LANG", "C.UTF-8", 1);
        for (const auto& [name, value] : options.env) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // Exit code 126 marks a folder that cannot be entered, 127 below a program that cannot be
        // executed. The folder changes first, so a relative program path is resolved from there.
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }

    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The input end is made non-blocking because poll promises room for some bytes, not for the
    // whole rest: a blocking write of long input could stall while the child waits for its output
    // to be read.
    int inFd = inPipe[1], outFd = outPipe[0], errFd = errPipe[0];
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);

    ProcessResult result;
    std::size_t written = 0;
    if (options.input.empty())
        closeFd(inFd);
    while (outFd >= 0 || errFd >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        if (inFd >= 0)
            fds[count++] = {inFd, POLLOUT, 0};
        if (outFd >= 0)
            fds[count++] = {outFd, POLLIN, 0};
        if (errFd >= 0)
            fds[count++] = {errFd, POLLIN, 0};
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == inFd) {
                const ssize_t n = ::write(inFd, options.input.data() + written, options.input.size() - written);
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                // A program that stopped reading makes write fail with EPIPE. That ends the input,
                // while its output is still collected.
                if (n < 0 || written == options.input.size())
                    closeFd(inFd);
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (fds[i].fd == outFd)
                    closeFd(outFd);
                else
                    closeFd(errFd);
                continue;
            }
            (fds[i].fd == outFd ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        }
    }
    closeFd(inFd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The master side is held until the child has ended, so that its terminal is not hung up while
    // it runs.
    if (terminal >= 0)
        ::close(terminal);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace velquin::test
