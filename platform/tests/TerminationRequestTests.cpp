#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include "TerminationRequest.h"

using Platform::TerminationRequest;

// Each signal only notes the request, so that the game can end as Quit does;
// the same signal once more ends a game that does not.
TEST(TerminationRequest, TheFirstSignalIsNotedAndASecondOneEndsTheProcess) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        pid_t child = fork();
        if (child == 0) {
            TerminationRequest::Install();
            if (TerminationRequest::GetSignal() != 0) _exit(10);
            ::raise(signal);
            if (TerminationRequest::GetSignal() != signal) _exit(11);
            ::raise(signal);
            _exit(12); // still running after the second one
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}
