#include "TerminationRequest.h"
#include <csignal>
#include <initializer_list>

namespace Platform {

namespace {
volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int signal) { g_signal = signal; }
} // namespace

void TerminationRequest::Install() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on; the handler is taken away after its first run,
    // so that a game that does not end can still be stopped.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TerminationRequest::GetSignal() { return g_signal; }

void TerminationRequest::Clear() { g_signal = 0; }

} // namespace Platform
