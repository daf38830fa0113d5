#pragma once

#include <string>

// A TCP connection to the hall that sends bytes as a hostile client would: anything, at any
// pace, or nothing at all.
class RawConnection {
 public:
  explicit RawConnection(unsigned short port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False when the server has closed the connection (or refused the bytes).
  bool send(const std::string& bytes);
  // What the server sends until it closes the connection, waiting at most `seconds` for each
  // part (a bound, so that a test fails instead of hanging).
  std::string readToClose(int seconds = 30);

 private:
  int fd_ = -1;
};

// As many descriptors as the system allows this process (a test holds a thousand connections).
void raiseDescriptorLimit();
