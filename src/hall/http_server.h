#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;
// Sends the answer to a request; called once, from any thread.
using HttpReply = std::function<void(HttpResponse)>;

// What the server allows a client, so that slow or many clients cannot starve the others.
struct HttpLimits {
  size_t headerBytes = 16 * 1024;
  size_t bodyBytes = 4 * 1024 * 1024;
  // To send a request's header (and to begin one on a kept connection), then its body.
  std::chrono::seconds headerTime{10};
  std::chrono::seconds bodyTime{30};
  // Connections open at once; more are closed as they come.
  int connections = 4096;
};

// Answers the requests, each given with the client's address.
class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  virtual void handle(HttpRequest request, const std::string& address, HttpReply reply) = 0;
};

class HttpSession;

// An HTTP/1.1 server on Boost.Beast: asynchronous, on the threads that run `io`.
class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, HttpHandler& handler, const HttpLimits& limits);

  // Listens on `host`:`port` (0: a free port); false and a message when it cannot.
  bool listen(const std::string& host, unsigned short port, std::string& error);
  // The address listened on.
  boost::asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }
  // Stops taking connections and closes those waiting for a request; requests begun are
  // answered first.
  void stop();

 private:
  friend class HttpSession;
  void accept();
  void opened(HttpSession* session);
  void closed(HttpSession* session);

  boost::asio::io_context& io_;
  HttpHandler& handler_;
  HttpLimits limits_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptPause_;
  std::atomic<int> open_{0};
  std::atomic<bool> stopping_{false};
  std::mutex sessionsLock_;
  // The sessions open, each taken out by its own destructor.
  std::set<HttpSession*> sessions_;
};
