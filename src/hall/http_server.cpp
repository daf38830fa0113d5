/*
 * Serves HTTP/1.1 over asynchronous sockets. HttpServer accepts connections and makes one
 * HttpSession for each, which stays alive through the shared pointers held by its pending
 * callbacks and leaves the server's set in its destructor. A session goes from readHeader()
 * through headerRead(), readBody() and bodyRead() to the handler, then to write(), and back to the
 * start while the connection is kept. Its callbacks run on its own strand, so its fields need no
 * lock; a reply from another thread is posted there. The server must outlive its sessions, which
 * use its limits, flags and lock.
 */
#include "hall/http_server.h"

#include <array>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <optional>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// The message is put into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters. These answers also end the connection.
HttpResponse errorResponse(http::status status, const std::string& message, unsigned version) {
  HttpResponse response(status, version);
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.body() = "{\"error\":\"" + message + "\"}";
  response.keep_alive(false);
  response.prepare_payload();
  return response;
}

constexpr char CONTINUE[] = "HTTP/1.1 100 Continue\r\n\r\n";
// How long a closing connection is read on (and its bytes thrown away).
constexpr std::chrono::seconds LINGER_TIME{2};
// How long the server waits after a failed accept.
constexpr std::chrono::milliseconds ACCEPT_PAUSE{100};
// Bytes read past what the parser has taken.
constexpr size_t READ_AHEAD = 64 * 1024;

}  // namespace

// One connection: requests read within the limits, one at a time, each answered before the
// next is read.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, HttpServer& server)
      : stream_(std::move(socket)),
        server_(server),
        // Whatever the parser must hold at once (a header, a chunk's line with its extensions)
        // fits in this; more is refused.
        buffer_(server.limits_.headerBytes + READ_AHEAD) {
    // If the peer has already gone, the address cannot be read and is left empty instead of
    // throwing out of the constructor.
    beast::error_code ignored;
    auto remote = stream_.socket().remote_endpoint(ignored);
    address_ = ignored ? "" : remote.address().to_string();
  }
  ~HttpSession() { server_.closed(this); }

  void start() {
    // Enters the session's strand before touching its state, since the caller runs on the
    // acceptor's strand. shared_from_this() works here but would not in the constructor, when no
    // shared pointer owns the session yet.
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
  }

  // Closes the connection if it is waiting for a request (the server is stopping).
  void closeIfIdle() {
    // The server's stop() may call this from another thread, so `idle_` is read on the strand.
    // Closing the socket makes the pending header read fail, and that callback lets go of the
    // session.
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      if (self->idle_) {
        beast::error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        self->stream_.close();
      }
    });
  }

 private:
  void readHeader() {
    idle_ = true;
    // A parser handles a single message, so each request gets a new one. `buffer_` is kept, as it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(server_.limits_.headerBytes));
    parser_->body_limit(server_.limits_.bodyBytes);
    // One deadline covers both the wait for a request to begin and the arrival of its whole
    // header, so sending a byte now and then does not extend it.
    stream_.expires_after(server_.limits_.headerTime);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->headerRead(error); });
  }

  void headerRead(beast::error_code error) {
    idle_ = false;
    if (error) return refuse(error);
    if (server_.stopping_) keepAlive_ = false;
    stream_.expires_after(server_.limits_.bodyTime);
    const auto& header = parser_->get();
    // Such a client holds its body back until told to go on, so waiting for it in silence would
    // stall both sides. When the message is already complete there is no body to ask for.
    if (beast::iequals(header[http::field::expect], "100-continue") && !parser_->is_done()) {
      auto length = parser_->content_length();
      // A declared length over the limit is refused before the client is invited to send it.
      if (length && *length > server_.limits_.bodyBytes) {
        return answerError(http::status::payload_too_large, "the request is too large");
      }
      // The array ends in a null that is not part of the message, so one byte is left off: 25 are
      // sent.
      asio::async_write(stream_, asio::buffer(CONTINUE, sizeof CONTINUE - 1),
                        [self = shared_from_this()](beast::error_code failed, size_t) {
                          if (failed) return self->close();
                          self->readBody();
                        });
      return;
    }
    readBody();
  }

  void readBody() {
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->bodyRead(error); });
  }

  void bodyRead(beast::error_code error) {
    if (error) return refuse(error);
    // No deadline while the request is worked on; the answer is written under one.
    stream_.expires_never();
    HttpRequest request = parser_->release();
    version_ = request.version();
    keepAlive_ = keepAlive_ && request.keep_alive();
    // While the handler works, this session has no socket operation pending. The guard keeps the
    // io_context from running out of work and returning before the reply comes.
    auto work = asio::make_work_guard(stream_.get_executor());
    server_.handler_.handle(
        std::move(request), address_,
        [self = shared_from_this(), work = std::move(work)](HttpResponse response) mutable {
          // The reply may come from any thread, and the stream may only be touched on its strand.
          // The guard is released after the post, when the posted work itself keeps the context
          // going.
          asio::post(self->stream_.get_executor(),
                     [self, response = std::move(response)]() mutable {
                       self->write(std::move(response));
                     });
          work.reset();
        });
  }

  void refuse(beast::error_code error) {
    // The client has left, the time has run out or the socket was closed on this side, so there is
    // nobody to answer.
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == asio::error::operation_aborted || error == asio::error::connection_reset ||
        error == asio::error::eof || error == asio::error::bad_descriptor) {
      return close();
    }
    if (error == http::error::body_limit) {
      return answerError(http::status::payload_too_large, "the request is too large");
    }
    if (error == http::error::header_limit) {
      return answerError(http::status::request_header_fields_too_large,
                         "the request's header is too large");
    }
    // Met when a header or chunk line does not fit in `buffer_`, which by default holds 16 KiB
    // plus 64 KiB, 81920 bytes.
    if (error == http::error::buffer_overflow) {
      return answerError(http::status::bad_request, "a line of the request is too long");
    }
    if (error == http::error::partial_message) return close();
    return answerError(http::status::bad_request, "the request is not well-formed HTTP");
  }

  void answerError(http::status status, const char* message) {
    // After a refusal the rest of the request may still be on its way, and its bytes would be
    // taken for the next request if the connection were kept.
    keepAlive_ = false;
    write(errorResponse(status, message, version_));
  }

  void write(HttpResponse response) {
    // Checked again here because the server may have begun to stop while the handler was working.
    if (!keepAlive_ || server_.stopping_) response.keep_alive(false);
    // async_write() keeps a reference to the message, which must therefore live until the
    // callback; the member holds it that long.
    response_ = std::make_shared<HttpResponse>(std::move(response));
    stream_.expires_after(server_.limits_.bodyTime);
    http::async_write(stream_, *response_,
                      [self = shared_from_this()](beast::error_code error, size_t) {
                        bool again = !error && self->response_->keep_alive();
                        self->response_.reset();
                        if (again) return self->readHeader();
                        // An answer sent in full on a connection that ends gets the gentle close.
                        // After a failed write there is nothing left to protect.
                        if (!error) return self->lingerThenClose();
                        self->close();
                      });
  }

  // Stops sending and reads on for a moment, so that a client still sending (a body refused
  // half-way) reads the answer rather than a reset.
  void lingerThenClose() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Set once for the whole drain and not renewed by each read, so a client that keeps sending is
    // cut off after 2 seconds.
    stream_.expires_after(LINGER_TIME);
    drain();
  }

  void drain() {
    stream_.async_read_some(asio::buffer(drained_),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              // The end of the client's data and the expired deadline both arrive
                              // as errors, and they are what ends this loop.
                              if (error) return self->close();
                              self->drain();
                            });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  HttpServer& server_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<HttpResponse> response_;
  std::array<char, 4096> drained_{};
  // Beast writes HTTP/1.1 as 11. This is used when a header is refused before any request has been
  // read on the connection.
  unsigned version_ = 11;
  bool keepAlive_ = true;
  bool idle_ = false;
};

// The acceptor and its pause timer share one strand, so accept(), its callbacks and the close
// posted by stop() do not overlap.
HttpServer::HttpServer(asio::io_context& io, HttpHandler& handler, const HttpLimits& limits)
    : io_(io),
      handler_(handler),
      limits_(limits),
      acceptor_(asio::make_strand(io)),
      acceptPause_(acceptor_.get_executor()) {}

bool HttpServer::listen(const std::string& host, unsigned short port, std::string& error) {
  beast::error_code failed;
  auto address = asio::ip::make_address(host, failed);
  if (failed) {
    error = "not an address: " + host;
    return false;
  }
  tcp::endpoint where(address, port);
  acceptor_.open(where.protocol(), failed);
  // Lets a restarted server bind again while old connections on the port are still in TIME_WAIT.
  // Each step runs only if those before it worked, so `failed` keeps the first error.
  if (!failed) acceptor_.set_option(asio::socket_base::reuse_address(true), failed);
  if (!failed) acceptor_.bind(where, failed);
  if (!failed) acceptor_.listen(asio::socket_base::max_listen_connections, failed);
  if (failed) {
    error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + failed.message();
    return false;
  }
  accept();
  return true;
}

void HttpServer::accept() {
  acceptor_.async_accept(
      asio::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
        // The way out once stop() has closed the acceptor; going on would start another accept on
        // a closed socket.
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (!error) {
          if (open_.load() >= limits_.connections || stopping_) {
            beast::error_code ignored;
            socket.close(ignored);
          } else {
            auto session = std::make_shared<HttpSession>(std::move(socket), *this);
            // Registered before it starts, so that stop() can find it. The destructor takes off
            // the same count that is added here, so the two calls must stay paired.
            opened(session.get());
            session->start();
          }
        }
        if (error) {
          // Out of descriptors, say: the next connection is taken a moment later, so that a
          // failing accept does not spin.
          acceptPause_.expires_after(ACCEPT_PAUSE);
          // The error is not looked at: when stop() cancels the timer, accept() is called once
          // more, fails on the closed acceptor and returns at the test above.
          acceptPause_.async_wait([this](beast::error_code) { accept(); });
          return;
        }
        accept();
      });
}

void HttpServer::opened(HttpSession* session) {
  ++open_;
  std::lock_guard<std::mutex> hold(sessionsLock_);
  sessions_.insert(session);
}

// Called from the session's destructor, on whichever thread drops the last pointer, hence the
// atomic count and the lock.
void HttpServer::closed(HttpSession* session) {
  --open_;
  std::lock_guard<std::mutex> hold(sessionsLock_);
  sessions_.erase(session);
}

void HttpServer::stop() {
  // Set before the sessions are visited, so that one busy with a request sees it when writing its
  // answer and does not go back to waiting.
  stopping_ = true;
  asio::post(acceptor_.get_executor(), [this] {
    beast::error_code ignored;
    // Closed before the timer is cancelled, so that the accept which the timer sets off finds it
    // shut.
    acceptor_.close(ignored);
    acceptPause_.cancel();
  });
  // Held outside the lock: the last hold of a session ends it, and its end takes the lock.
  std::vector<std::shared_ptr<HttpSession>> open;
  {
    std::lock_guard<std::mutex> hold(sessionsLock_);
    // The plain pointers can be used while the lock is held: a session's destructor needs the same
    // lock to leave the set, so its memory cannot go before that.
    for (HttpSession* session : sessions_) {
      // One being ended already is passed over.
      if (auto held = session->weak_from_this().lock()) open.push_back(std::move(held));
    }
  }
  for (const auto& session : open)
    session->closeIfIdle();
}
