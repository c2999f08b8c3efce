#pragma once

#include <sys/types.h>

#include <string>

namespace velmora {

// What a command does when SIGINT, SIGTERM or SIGHUP stops it: stop its
// child process (if one is running), remove every temporary file the process
// still has, say on standard error that it was interrupted (with how far it
// got, when the command counts its work), and exit with status 128 + the
// signal.
//
// Commands call installinterrupthandlers first thing in main, before they
// start any thread: the signals are then held back on every thread and taken
// by one thread of their own, which does the above while no other thread can
// create or rename a temporary file. Without it (the Python module, velmora
// itself) the signals keep their usual behaviour and the registry below only
// keeps its list. A signal ignored when the command started (nohup) stays
// ignored. SIGXFSZ is ignored, so that a file grown past the size limit
// (ulimit -f) fails to be written (EFBIG), as on a full disk, instead of
// killing the command.
void installinterrupthandlers(const char* program);

// In a child process between fork and exec: the signals (and SIGXFSZ's
// handling) as they were before installinterrupthandlers.
void restoresignalsforchild();

// The temporary files of the process, each created and registered in one
// step, so that none slips past an interrupt. createtemporary makes a new
// file from a mkstemp pattern (…XXXXXX, replaced by the actual name) with the
// given permissions and returns its open descriptor, or -1 with errno set.
int createtemporary(std::string* pattern, unsigned mode);
// Renames a registered file onto target and forgets it; 0, or the errno of
// the failed rename (the file is then still registered).
int renametemporary(const std::string& path, const std::string& target);
// Removes a registered file and forgets it.
void removetemporary(const std::string& path);

// fork(), with the child known to the interrupt, which stops it (SIGKILL)
// and waits for it before the temporary files are removed, so that it cannot
// create one again. The child calls restoresignalsforchild and execs; the
// parent calls childended once it has waited for it.
pid_t forkchild();
void childended();

// The work counted for the interrupt message, "after DONE of TOTAL NOUN": the
// command sets the total and the noun once and reports the count as work
// completes. Without a total the message gives no count.
void setinterruptcount(long total, const char* noun);
void countinterruptwork(long done);

}  // namespace velmora
