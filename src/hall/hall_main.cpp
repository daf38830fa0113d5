/*
 * Starts the hall server and runs it until SIGINT or SIGTERM. Options and settings are checked
 * first; then the verifier processes, the store and the pool are set up and handed to the routes,
 * which serve the HTTP server's requests on threads sharing one io_context. A failure on the way
 * prints its reason and returns an exit code.
 */
#include <sodium.h>
#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "hall/hall_options.h"
#include "hall/hall_routes.h"
#include "hall/http_server.h"
#include "hall/store_opening.h"
#include "services/program_end.h"

namespace {

// Threads answering requests (the runs themselves are played by the verifiers').
constexpr int REQUEST_THREADS = 4;

// As many descriptors as the system lets this process have: every connection takes one.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    // A process may raise its soft limit up to the hard one without privileges. If the call fails,
    // the server runs on with the old limit.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int fail(const std::string& message) {
  std::fprintf(stderr, "vortanix-hall: %s\n", message.c_str());
  return EXIT_COULD_NOT_RUN;
}

}  // namespace

int main(int argc, char** argv) {
  HallOptions options;
  int exitCode = EXIT_NORMAL;
  if (!parseHallOptions(argc, argv, options, exitCode)) return exitCode;
  HallSettings settings;
  std::string error;
  if (!readHallSettings(settings, error)) {
    std::fprintf(stderr, "vortanix-hall: %s\n", error.c_str());
    return EXIT_BAD_INPUT;
  }
  if (sodium_init() < 0) return fail("libsodium cannot start");
  // Writing to a connection the client has closed would otherwise kill the process; now the write
  // fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  raiseDescriptorLimit();
  // Before any thread: the verifiers' spawner is forked from a process of one thread.
  VerifierProcesses verifiers;
  if (!verifiers.start(error)) return fail(error);
  std::unique_ptr<RunStore> store;
  try {
    store = openStore(options.database);
  } catch (const StoreError& fault) {
    return fail(fault.what());
  }

  boost::asio::io_context io;
  SiteFiles site(options.site);
  RateLimit submissions(settings.runsPerMinute);
  // Held by pointer so that main can destroy it at a chosen moment: after the request threads have
  // ended, while the store and the verifiers still exist.
  auto pool =
      std::make_unique<VerificationPool>(settings.verifiers, static_cast<size_t>(settings.queue));
  HallRoutes routes(*store, verifiers, *pool, submissions, site);
  HttpServer server(io, routes, HttpLimits{});
  if (!server.listen(options.host, options.port, error)) return fail(error);
  boost::asio::signal_set stops(io, SIGINT, SIGTERM);
  stops.async_wait([&](const boost::system::error_code& failed, int) {
    // A cancelled wait also calls this handler, with an error set, and must not stop the server.
    if (!failed) server.stop();
  });
  auto where = server.endpoint();
  // An IPv6 address needs brackets to keep its colons apart from the port's: ::1 is printed as
  // [::1].
  std::string host = where.address().is_v6() ? "[" + where.address().to_string() + "]"
                                             : where.address().to_string();
  std::printf("vortanix-hall: serving http://%s:%u/ (%s)\n", host.c_str(), where.port(),
              describeDatabase(options.database).c_str());
  // Into a pipe or a file stdout is fully buffered, and the line would stay unseen while the
  // server runs.
  std::fflush(stdout);

  std::vector<std::thread> threads;
  // Counts from 1 because the main thread is one of the request threads, through its own io.run()
  // below.
  for (int i = 1; i < REQUEST_THREADS; ++i)
    threads.emplace_back([&io] { io.run(); });
  io.run();
  for (std::thread& thread : threads)
    thread.join();
  // Every request begun has been answered; the pool has nothing left.
  pool.reset();
  return EXIT_NORMAL;
}
