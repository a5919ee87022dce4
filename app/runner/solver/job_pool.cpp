/*
 * Runs jobs in forked copies of the process and collects what each writes to its own pipe, with a
 * shared token pipe limiting how many run at once. StartJobPool has to fill that pipe before the
 * first ForkEach, and forked jobs inherit both of its ends, so nested calls draw on the same
 * tokens. One poll loop in ForkEach both drains the running jobs and waits for a token to start
 * the next.
 */
#include "app/runner/solver/job_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace app::solver {
namespace {

int tokenRead = -1;
int tokenWrite = -1;
// This process runs as a job and holds the token it was started with.
bool holdsToken = false;

void GiveToken() {
  const char token = 't';
  while (write(tokenWrite, &token, 1) < 0 && errno == EINTR) {
  }
}

// Non-blocking: false when another process took the token first.
bool TryTakeToken() {
  char token = 0;
  return read(tokenRead, &token, 1) == 1;
}

void TakeToken() {
  while (!TryTakeToken()) {
    pollfd wait{tokenRead, POLLIN, 0};
    poll(&wait, 1, -1);
  }
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

struct Running {
  int index = 0;
  pid_t pid = 0;
  int fd = -1;
  std::string bytes;
};

}  // namespace

void StartJobPool(int jobs) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("ricochet: job pool");
    return;
  }
  tokenRead = fds[0];
  tokenWrite = fds[1];
  fcntl(tokenRead, F_SETFL, O_NONBLOCK);
  for (int i = 0; i < jobs; ++i) GiveToken();
}

std::vector<std::string> ForkEach(int count, const std::function<std::string(int)>& job,
                                  const std::function<void(int, const std::string&)>& finished) {
  std::vector<std::string> results(static_cast<std::size_t>(count));
  const bool lent = holdsToken;
  // Without lending, nested jobs could hold every token while each waits for one more, and nothing
  // would move.
  if (lent) GiveToken();
  std::vector<Running> running;
  int next = 0;
  std::fflush(stdout);
  while (next < count || !running.empty()) {
    std::vector<pollfd> waits;
    for (const Running& job : running) waits.push_back({job.fd, POLLIN, 0});
    // Placed after the running jobs, so waits[i] keeps matching running[i] below.
    if (next < count) waits.push_back({tokenRead, POLLIN, 0});
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) break;

    for (std::size_t i = 0; i < running.size();) {
      Running& job = running[i];
      char buffer[4096];
      // Only a read of 0, the end of the pipe, means the job has ended. Draining while it runs
      // keeps a job with a long result from blocking on a full pipe.
      const ssize_t got = (waits[i].revents & (POLLIN | POLLHUP | POLLERR)) ? read(job.fd, buffer, sizeof buffer) : -1;
      if (got > 0) job.bytes.append(buffer, static_cast<std::size_t>(got));
      if (got != 0) {
        ++i;
        continue;
      }
      close(job.fd);
      int status = 0;
      waitpid(job.pid, &status, 0);
      GiveToken();
      const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      results[static_cast<std::size_t>(job.index)] = ok ? job.bytes : std::string();
      if (finished) finished(job.index, results[static_cast<std::size_t>(job.index)]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(i));
    }

    if (next >= count || !TryTakeToken()) continue;
    int fds[2];
    if (pipe(fds) != 0) {
      GiveToken();
      continue;
    }
    // Anything still buffered would be copied into the child and could be printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (const Running& sibling : running) close(sibling.fd);
      holdsToken = true;
      WriteAll(fds[1], job(next));
      close(fds[1]);
      _exit(0);
    }
    // While this process held the write end, the read end would never reach end of file.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      GiveToken();
      continue;
    }
    running.push_back({next, pid, fds[0], {}});
    ++next;
  }
  if (lent) TakeToken();
  return results;
}

}  // namespace app::solver
