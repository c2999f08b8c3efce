/*
 * Runs child programs for the tests with fork and execv, sending their standard output and
 * standard error to files in a fresh temporary directory. startchild does the work for every way
 * of starting a program. finish_program optionally signals the child, reaps it and reads both
 * files back, so each background_program must be finished once to collect its output. run_velmora
 * puts "velmora" in front as argument 0 and runs the built binary at VELMORA_BIN.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/temp_files.h"

namespace velmora::testing {

namespace {

// Starts the program; a file_size_limit of 0 or more limits the size of the
// files it writes.
background_program startchild(const std::string& path, const std::vector<std::string>& args, const std::string& cwd,
                              const std::vector<std::string>& env, long file_size_limit)
{
    const std::string dir = make_temp_dir();
    background_program program;
    program.out_path = dir + "/stdout";
    program.err_path = dir + "/stderr";

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Flushing the parent's stdio buffers before fork keeps buffered output from being written
    // twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // In the child, the exit codes 126, 125 and 127 tell a failed chdir, setrlimit and execv apart
    // in process_result.status.
    if (pid == 0) {
        const int out = open(program.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(program.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // putenv stores the pointer itself. The strings live in env, which the child's copy of the
        // address space keeps until execv.
        for (const std::string& setting : env)
            putenv(const_cast<char*>(setting.c_str()));
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        if (file_size_limit >= 0) {
            // Both the soft and the hard limit are set, so the program cannot raise its own limit.
            const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(125);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    program.pid = pid;
    return program;
}

}  // namespace

process_result run_program(const std::string& path, const std::vector<std::string>& args, const std::string& cwd)
{
    return finish_program(start_program(path, args, cwd), 0);
}

process_result run_program_limited(const std::string& path, const std::vector<std::string>& args,
                                   const std::string& cwd, long file_size_limit)
{
    return finish_program(startchild(path, args, cwd, {}, file_size_limit), 0);
}

background_program start_program(const std::string& path, const std::vector<std::string>& args,
                                 const std::string& cwd, const std::vector<std::string>& env)
{
    return startchild(path, args, cwd, env, -1);
}

process_result finish_program(const background_program& program, int signal)
{
    if (signal != 0)
        kill(program.pid, signal);
    int wstatus = 0;
    // Retries only when a signal interrupts the wait.
    while (waitpid(program.pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    process_result result;
    // A child ended by a signal, as after finish_program with a nonzero signal, gets status -1.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = read_text(program.out_path);
    result.err = read_text(program.err_path);
    return result;
}

bool wait_until(const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done is called before each deadline check, so it runs at least once even when seconds is
    // zero or negative. The loop polls every 20 ms.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

process_result run_velmora(const std::vector<std::string>& args, const std::string& cwd)
{
    std::vector<std::string> full{"velmora"};
    full.insert(full.end(), args.begin(), args.end());
    return run_program(VELMORA_BIN, full, cwd);
}

}  // namespace velmora::testing
