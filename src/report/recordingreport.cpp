#include "report/recordingreport.h"

#include <sys/stat.h>

#include "report/sha256.h"

namespace velmora {

recording_report analyserecording(const std::string& path, const report_options& options,
                                  std::atomic<long>* surrogates_done)
{
    recording_report report;
    report.path = path;
    report.group = groupof(path, options.groups);
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        report.size_bytes = static_cast<long long>(status.st_size);
    report.sha256 = filesha256(path);
    report.outcome = scanrecording(path, options.scan, surrogates_done, &report.input);
    report.clock = options.scan.windows.clock.known ? options.scan.windows.clock : report.input.prepared.clock;
    return report;
}

}  // namespace velmora
