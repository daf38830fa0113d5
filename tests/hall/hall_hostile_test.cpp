// Hostile clients: malformed, oversized, slow and idle ones. The hall answers each with one
// status (or closes it) and keeps serving the others throughout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hall_process.h"
#include "raw_connection.h"

namespace {

struct HostileCase {
  const char* what;
  std::string bytes;
  // The status lines of the answers, in order, before the server closes the connection.
  std::vector<std::string> answers;
};

std::string chunks(size_t count, size_t size) {
  std::string body;
  char header[32];
  std::snprintf(header, sizeof header, "%zx\r\n", size);
  for (size_t i = 0; i < count; ++i)
    body += header + std::string(size, 'x') + "\r\n";
  return body + "0\r\n\r\n";
}

std::vector<HostileCase> hostileCases() {
  const std::string post = "POST /api/runs HTTP/1.1\r\nHost: h\r\n";
  return {
      {"a malformed request line", "GARBAGE\r\n\r\n", {"HTTP/1.1 400"}},
      {"an unknown version", "GET /api/health HTTP/7.1\r\nHost: h\r\n\r\n", {"HTTP/1.1 400"}},
      {"a header over 16 KiB",
       "GET /api/health HTTP/1.1\r\nHost: h\r\nX-Fill: " + std::string(20000, 'a') + "\r\n\r\n",
       {"HTTP/1.1 431"}},
      {"a length over the limit", post + "Content-Length: 99999999999\r\n\r\n{", {"HTTP/1.1 413"}},
      {"a body longer than its length",
       post + "Content-Length: 2\r\n\r\n{}GARBAGE IN THE NEXT REQUEST\r\n\r\n",
       {"HTTP/1.1 400", "HTTP/1.1 400"}},
      {"a chunk of 2^64 - 1 bytes",
       post + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\nxx",
       {"HTTP/1.1 413"}},
      {"chunks past the limit",
       post + "Transfer-Encoding: chunked\r\n\r\n" + chunks(80, 65536),
       {"HTTP/1.1 413"}},
      {"a chunk extension of 1 MB",
       post + "Transfer-Encoding: chunked\r\n\r\n1;" + std::string(1000000, 'e') +
           "\r\nx\r\n0\r\n\r\n",
       {"HTTP/1.1 400"}},
      {"a bad chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", {"HTTP/1.1 400"}},
      {"a length and chunks at once",
       post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
       {"HTTP/1.1 400"}},
  };
}

// The status lines in what a connection received ("HTTP/1.1 NNN").
std::vector<std::string> statusLines(const std::string& received) {
  std::vector<std::string> lines;
  for (size_t at = received.find("HTTP/1.1 "); at != std::string::npos;
       at = received.find("HTTP/1.1 ", at + 1))
    lines.push_back(received.substr(at, 12));
  return lines;
}

TEST(HallUnderHostileClients, AnswersEachMalformedRequestOnceAndCloses) {
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}});
  for (const HostileCase& hostile : hostileCases()) {
    SCOPED_TRACE(hostile.what);
    RawConnection connection(hall.port());
    connection.send(hostile.bytes);
    std::vector<std::string> got = statusLines(connection.readToClose());
    ASSERT_EQ(got.size(), hostile.answers.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i].rfind(hostile.answers[i], 0), 0u) << got[i];
    EXPECT_EQ(sendRequest(hall.port(), "GET", "/api/health").status, 200);
  }
}

TEST(HallUnderHostileClients, ServesOthersBesideIdleAndSlowClients) {
  raiseDescriptorLimit();
  HallProcess hall;
  // A thousand connections that send nothing, some that send half a header, and some half a
  // body: none of them holds a thread.
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 1000; ++i)
    held.push_back(std::make_unique<RawConnection>(hall.port()));
  for (int i = 0; i < 20; ++i) {
    held.push_back(std::make_unique<RawConnection>(hall.port()));
    held.back()->send("GET /api/health HTTP/1.1\r\nHost: h\r\nX-Slow: ");
    held.push_back(std::make_unique<RawConnection>(hall.port()));
    held.back()->send("POST /api/runs HTTP/1.1\r\nHost: h\r\nContent-Length: 1000\r\n\r\n{\"na");
  }
  for (int i = 0; i < 20; ++i) {
    HttpAnswer health = sendRequest(hall.port(), "GET", "/api/health");
    EXPECT_EQ(health.status, 200);
  }
  // The slow ones are still waited for, within their time: a header finished now is answered.
  EXPECT_TRUE(held[1000]->send("x\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(statusLines(held[1000]->readToClose()), std::vector<std::string>{"HTTP/1.1 200"});
}

}  // namespace
