// The main thread's queue in unit tests: posted tasks wait until the test
// runs them.
#pragma once

namespace ostrel::fakes {

// Runs the posted tasks, including those they post; answers how many ran.
int RunPostedTasks();

}  // namespace ostrel::fakes
