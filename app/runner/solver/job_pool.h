// Work spread over the machine's cores by forking: each job runs in a copy
// of the calling process, so a job that starts from a level session starts
// from exactly that session's state, and whatever it does to it is gone
// when it ends. How many jobs run at once, over every process of a run, is
// bounded by tokens in a shared pipe (the scheme of make's job server): a
// process takes a token before it forks a job and gives it back when the
// job has ended; a job that forks jobs of its own lends its token out
// while it waits for them.
#pragma once

#include <functional>
#include <string>

namespace app::solver {

// Fills the pool with `jobs` tokens; once, in the first process of a run.
void StartJobPool(int jobs);

// Runs `job(i)` for every i in [0, count), each in a forked copy of this
// process, at most as many at once as tokens allow, and returns what each
// job returned, by index. `finished(i, result)`, when given, runs in this
// process as each job ends. A job that dies returns "".
std::vector<std::string> ForkEach(int count, const std::function<std::string(int)>& job,
                                  const std::function<void(int, const std::string&)>& finished = nullptr);

}  // namespace app::solver
