// Signal handlers that keep the unsaved level, then end the program the way the signal means.
#include "app/ending_signals.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#include "level/recovery.h"

namespace {

// A request to end (Ctrl+C, a polite kill): the ordinary shutdown, exit code 0, as before.
constexpr int kRequests[] = {SIGINT, SIGTERM};
// Everything else that would end the program: it still ends by the signal, after the write.
constexpr int kFatal[] = {SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGSEGV, SIGBUS, SIGABRT};

struct EndingSignals {
    volatile sig_atomic_t endSignal = 0;   // the request that came, for the message loop
    struct sigaction previous[NSIG] = {};  // what each fatal signal did before, for the ending itself
};

EndingSignals endingSignals;

void onRequest(int sig) {
    writeRecoveryInEmergency();  // at once: the loop may be stuck, and a second signal kills
    endingSignals.endSignal = sig;
}

// NOTE: async-signal-safe calls only. The signal is blocked while this runs, so raise() takes
// effect on return, under the previous disposition (the default, or a sanitizer's report); a
// fault that returns here simply happens again under it.
void onFatal(int sig) {
    writeRecoveryInEmergency();
    sigaction(sig, &endingSignals.previous[sig], nullptr);
    raise(sig);
}

}  // namespace

void keepWorkThroughSignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onRequest;
    sa.sa_flags = SA_RESETHAND | SA_RESTART;  // a second request ends the program at once
    for (int sig : kRequests) sigaction(sig, &sa, nullptr);
    sa.sa_handler = onFatal;
    sa.sa_flags = SA_RESTART;
    for (int sig : kFatal) sigaction(sig, &sa, &endingSignals.previous[sig]);
}

bool endRequestedBySignal() { return endingSignals.endSignal != 0; }

void endOnLostDisplay() {
    writeRecoveryInEmergency();
    _exit(1);
}
