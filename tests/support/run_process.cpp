#include "support/run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/temp_files.h"

namespace velmora::testing {

process_result run_program(const std::string& path, const std::vector<std::string>& args, const std::string& cwd)
{
    const std::string dir = make_temp_dir();
    const std::string out_path = dir + "/stdout";
    const std::string err_path = dir + "/stderr";

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);

    process_result result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = read_text(out_path);
    result.err = read_text(err_path);
    return result;
}

process_result run_velmora(const std::vector<std::string>& args, const std::string& cwd)
{
    std::vector<std::string> full{"velmora"};
    full.insert(full.end(), args.begin(), args.end());
    return run_program(VELMORA_BIN, full, cwd);
}

}  // namespace velmora::testing
