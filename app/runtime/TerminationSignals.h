// SIGTERM and SIGINT end the program as a quit command does: the main loop finishes its pass, the
// root object is destroyed and the wrappers are deleted on the main thread, and the program ends
// with status 0.
//
// The signals are blocked in every thread and taken by a watching thread with sigwait, so nothing
// runs in signal context. While a main loop runs, the watcher hands a quit command to the command
// handler (which wakes the loop); a signal that comes while no loop runs is remembered, and no main
// loop starts after it.
#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include "base/Qe_Types.h"

class CGUI;

namespace NSkylet
{
class CTerminationSignals
{
public:
    // Blocks SIGTERM and SIGINT in the calling thread and starts the watcher. Call it in main before
    // any other thread exists: threads inherit the blocked signals. False when the watcher could not
    // be started (the signals then keep their default action).
    static Qe_Bool Install();
    // Stops the watcher and unblocks the signals; nothing when Install did not succeed.
    static void Uninstall();
    // True once SIGTERM or SIGINT has come.
    static Qe_Bool IsRequested();
    // CGUI::Run on the root, ended by a termination signal like by a quit command; returns at once,
    // without running the loop, when a signal has come already.
    static void RunMainLoop(CGUI& rkRoot);
};
} // namespace NSkylet

#endif // TERMINATIONSIGNALS_H
