/*
 * Maps a request's path and method to an answer: JSON for the paths under /api/, a file of the
 * site for the rest. Most answers are built within handle(), but a submitted run first passes
 * cheap checks in submitRun() and then becomes a pool job that plays it, stores it and replies
 * through the same callback. A live run spans two requests: issueTicket() hands out a token and a
 * seed, and the submission bringing the token back is checked against them. A StoreError becomes a
 * 503 answer, in handle() before the job is queued and in the job itself afterwards.
 */
#include "hall/hall_routes.h"

#include <sodium.h>

#include <boost/beast/http.hpp>
#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>

#include "app/runs/json_text.h"
#include "hall/json_object.h"
#include "hall/names_and_keys.h"
#include "hall/replay_judge.h"

namespace http = boost::beast::http;

namespace {

// The largest replay taken, in bytes.
constexpr size_t LARGEST_REPLAY = 1 << 20;
// A board's page: this many entries unless the request asks for fewer.
constexpr int64_t PAGE_ENTRIES = 20;
// The refusal in answerBoard() spells this number out in its text, so the two change together.
constexpr int64_t LARGEST_PAGE = 100;
// Seconds a client is asked to wait when the verifiers are all busy, or the database failed.
constexpr int BUSY_RETRY_SECONDS = 2;
constexpr int DATABASE_RETRY_SECONDS = 5;

// The body must be in place before prepare_payload(), which sets Content-Length from its size. The
// no-store header keeps caches from serving an old board or a spent ticket.
HttpResponse jsonResponse(http::status status, std::string body, unsigned version) {
  HttpResponse response(status, version);
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

// The message is escaped here, but `more` goes in as it is: it must be empty or ready-made JSON
// members that begin with a comma. With `more` as ,"id":7 the body becomes {"error":"...","id":7}.
HttpResponse errorResponse(http::status status, const std::string& message, unsigned version,
                           std::string more = "") {
  return jsonResponse(status, "{\"error\":" + jsonString(message) + more + "}", version);
}

HttpResponse retryLater(http::status status, const std::string& message, int seconds,
                        unsigned version) {
  HttpResponse response = errorResponse(status, message, version);
  response.set(http::field::retry_after, std::to_string(seconds));
  return response;
}

// "2027-01-04T00:30:00.123Z"
std::string isoTime(int64_t milliseconds) {
  // The time is split into whole seconds for the calendar and a remainder for the fraction: 1500
  // gives second 1 and 500 ms, so "1970-01-01T00:00:01.500Z".
  std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm utc{};
  // The reentrant form is needed because answers are built on several threads, and plain gmtime()
  // shares one static result between them.
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(milliseconds % 1000));
  return text;
}

// A missing value becomes the bare JSON null, without quotes, so a client can tell it from an
// empty string.
std::string madeByJson(const std::optional<std::string>& madeBy) {
  return madeBy ? jsonString(*madeBy) : "null";
}

// The fields a board entry shows, after its opening brace.
std::string entryFields(const RankedRun& ranked) {
  // The closing brace is left to the callers, answerBoard() and answerRun(), which wrap these
  // fields in their own braces.
  const StoredRun& run = ranked.run;
  return "\"rank\":" + std::to_string(ranked.rank) + ",\"id\":" + std::to_string(run.id) +
         ",\"name\":" + jsonString(run.name) + ",\"frames\":" + std::to_string(run.frames) +
         ",\"shieldHits\":" + std::to_string(run.shieldHits) +
         ",\"madeBy\":" + madeByJson(run.madeBy) +
         ",\"submitted\":" + jsonString(isoTime(run.submittedMs));
}

// These words are also the values that answerBoard() accepts for its `board` parameter, so a
// client can send back what it was given.
const char* boardName(Board board) {
  return board == Board::LIVE ? "live" : "open";
}

std::optional<int64_t> wholeNumber(std::string_view text) {
  int64_t value = 0;
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits that fit: "12x" stops short of the end, "" and "+5" do not
  // parse, a number past 64 bits reports a range error, and "-5" parses but is refused as
  // negative.
  if (fault != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The query's value for `name` ("" when absent); the hall's own parameters need no decoding.
std::optional<std::string> queryValue(std::string_view target, std::string_view name) {
  size_t question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    size_t equals = pair.find('=');
    // The first match wins when a parameter is repeated. A pair without '=' is compared whole,
    // since substr() with npos takes everything, and yields an empty string; a parameter that is
    // not there at all yields nullopt.
    if (pair.substr(0, equals) == name) {
      return std::string(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
    }
    // Without this stop, end + 1 would wrap round to 0 and the loop would look at the same last
    // pair for ever.
    if (end == std::string_view::npos) break;
    query = query.substr(end + 1);
  }
  return std::nullopt;
}

// The digest is the 32 raw bytes of the SHA-256, not hex text, so it may hold zero bytes and is
// not printable.
std::string digestOf(const std::string& bytes) {
  std::string digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return digest;
}

// What is wrong with a run's fields, if anything; else `kept` is its name as kept.
std::optional<std::string> runFieldFault(const std::optional<std::string>& name,
                                         const std::optional<std::string>& key,
                                         const std::optional<std::string>& replay,
                                         std::optional<Name>& kept) {
  // Checks stop at the first fault, so a client with several mistakes hears of one at a time.
  // `kept` may be filled even when a later field is at fault; it is to be used only when nullopt
  // comes back.
  if (!name) return "\"name\" is missing or not a string";
  std::string fault;
  kept = readName(*name, fault);
  if (!kept) return fault;
  if (!key) return "\"key\" is missing or not a string";
  if (auto bad = keyFault(*key)) return bad;
  if (!replay) return "\"replay\" is missing or not a string";
  return std::nullopt;
}

// Wall-clock time since the Unix epoch. It is compared with the issue time of tickets and shown as
// a date, which a steady clock could not serve.
int64_t nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// secret_ must stay declared before tickets_ in the class: members are initialised in declaration
// order, and the ticket signer is built from the secret.
HallRoutes::HallRoutes(RunStore& store, VerifierProcesses& verifiers, VerificationPool& pool,
                       RateLimit& submissions, const SiteFiles& site)
    : store_(store),
      verifiers_(verifiers),
      pool_(pool),
      submissions_(submissions),
      site_(site),
      secret_(store.secret()),
      tickets_(secret_) {}

void HallRoutes::handle(HttpRequest request, const std::string& address, HttpReply send) {
  // Every answer carries the page's rules and is read only as what it says it is.
  HttpReply reply = [send = std::move(send)](HttpResponse response) {
    // Wrapping the callback puts these headers on the answers sent from the pool's jobs too, not
    // just on those that reach the end of handle().
    response.set("Content-Security-Policy", CONTENT_SECURITY_POLICY);
    response.set("X-Content-Type-Options", "nosniff");
    send(std::move(response));
  };
  unsigned version = request.version();
  std::string target(request.target());
  // Routing looks at the path alone. When there is no '?', find() gives npos and substr() keeps
  // the whole target.
  std::string path = target.substr(0, target.find('?'));
  HttpResponse response;
  try {
    if (path == "/api/runs") {
      // submitRun() sends its own answer, perhaps long after this call, so control must not reach
      // the reply at the bottom: that would answer the request twice.
      if (request.method() == http::verb::post) return submitRun(request, address, reply);
      response =
          errorResponse(http::status::method_not_allowed, "runs are sent with POST", version);
    } else if (path == "/api/tokens") {
      response = request.method() == http::verb::post
                     ? issueTicket(version)
                     : errorResponse(http::status::method_not_allowed,
                                     "tickets are asked for with POST", version);
    } else if (path.starts_with("/api/")) {
      if (request.method() != http::verb::get) {
        response =
            errorResponse(http::status::method_not_allowed, "this is read with GET", version);
      } else if (path == "/api/board") {
        response = answerBoard(request);
      } else if (path == "/api/health") {
        response = answerHealth(version);
      } else if (path.starts_with("/api/runs/") && path.ends_with("/replay")) {
        // The prefix has 10 characters and the suffix 7, so "/api/runs/12/replay", 19 long, leaves
        // the 2 characters "12". This case has to precede the next one, which shares its prefix
        // and would take "12/replay" for an id. In "/api/runs/replay" the two overlap; the length
        // wraps to npos, the id reads "replay", and the answer is 404.
        response = answerRun(path.substr(10, path.size() - 10 - 7), true, version);
      } else if (path.starts_with("/api/runs/")) {
        response = answerRun(path.substr(10), false, version);
      } else {
        response = errorResponse(http::status::not_found, "no such request", version);
      }
    } else if (request.method() != http::verb::get && request.method() != http::verb::head) {
      response =
          errorResponse(http::status::method_not_allowed, "the page is read with GET", version);
    } else if (auto file = site_.find(path)) {
      response = HttpResponse(http::status::ok, version);
      response.set(http::field::content_type, file->contentType);
      response.set(http::field::cache_control, "no-cache");
      response.body() = std::move(file->bytes);
      response.prepare_payload();
      // A HEAD answer carries the headers of the GET without its bytes. Clearing the body after
      // prepare_payload() leaves Content-Length at the file's real size.
      if (request.method() == http::verb::head) response.body().clear();
    } else {
      response = errorResponse(http::status::not_found, "no such page", version);
    }
  } catch (const StoreError&) {
    response = retryLater(http::status::service_unavailable, "the hall's database is not answering",
                          DATABASE_RETRY_SECONDS, version);
  }
  reply(std::move(response));
}

void HallRoutes::submitRun(const HttpRequest& request, const std::string& address,
                           HttpReply reply) {
  unsigned version = request.version();
  // Taken first, so that time spent waiting in the queue or being played does not count against
  // the age of a live run's ticket.
  int64_t arrivedMs = nowMilliseconds();
  int wait = 0;
  // The allowance is used up before the body is looked at, so malformed submissions count as well.
  if (!submissions_.take(address, wait)) {
    return reply(retryLater(http::status::too_many_requests, "too many runs sent; try again later",
                            wait, version));
  }
  JsonObject body;
  std::string fault;
  if (!body.parse(request.body(), fault)) {
    return reply(errorResponse(http::status::bad_request, fault, version));
  }
  auto field = [&](const char* name) { return body.text(name); };
  std::optional<std::string> name = field("name");
  std::optional<std::string> key = field("key");
  std::optional<std::string> replay = field("replay");
  std::optional<Name> kept;
  // From here on an empty `fault` means all is well so far, and that `name`, `key`, `replay` and
  // `kept` hold values.
  fault = runFieldFault(name, key, replay, kept).value_or("");
  std::optional<Ticket> ticket;
  // The token is optional: a run without one goes to the open board alone. One that is present but
  // is not a string, or cannot be read, is refused rather than treated as absent.
  if (fault.empty() && body.has("token")) {
    std::optional<std::string> token = field("token");
    ticket = token ? tickets_.read(*token) : std::nullopt;
    if (!ticket) {
      fault = "the ticket is not one this hall handed out";
    } else if (arrivedMs - ticket->issuedMs > TICKET_LIFETIME_MS) {
      fault = "the ticket is more than a day old";
    }
  }
  if (!fault.empty()) return reply(errorResponse(http::status::bad_request, fault, version));
  // Exactly 1048576 bytes still pass. The size is that of the decoded text, not of the JSON that
  // carried it.
  if (replay->size() > LARGEST_REPLAY) {
    return reply(
        errorResponse(http::status::payload_too_large, "a replay has 1 MiB at most", version));
  }

  // Shared because the job outlives this call and needs the same submission, replay included,
  // without copying it.
  auto submission = std::make_shared<Submission>();
  submission->nameFold = kept->fold;
  // Must be worked out before the replay is moved into the submission further down.
  submission->digest = digestOf(*replay);
  std::string sentKey = *key;
  std::string secret = secret_;
  // The key and secret are captured by value because the store calls this again from the job, when
  // the request and this function's locals are gone.
  submission->keyMatches = [sentKey, secret](const std::string& salt, const std::string& hash) {
    return keyMatches(sentKey, salt, hash, secret);
  };
  auto sameReplay = [version](int64_t id) {
    return errorResponse(http::status::conflict, "this replay is on the board already", version,
                         ",\"id\":" + std::to_string(id));
  };
  auto nameTaken = [version] {
    return errorResponse(http::status::forbidden, "this name belongs to another key", version);
  };
  // The cheap refusals before the run is played.
  if (auto same = store_.findReplay(submission->digest)) return reply(sameReplay(*same));
  if (!store_.nameAllows(submission->nameFold, submission->keyMatches)) return reply(nameTaken());
  submission->newSalt = makeSalt();
  submission->newKeyHash = hashKey(sentKey, submission->newSalt, secret);
  submission->run.name = kept->shown;
  if (ticket) {
    submission->ticket = ticket->id;
    submission->run.live = true;
  }
  submission->replay = std::move(*replay);

  // The job holds `this`, so the routes must outlive whatever is queued in the pool. Each path
  // through it replies once.
  auto job = [this, submission, ticket, arrivedMs, reply, version, sameReplay, nameTaken] {
    std::string failure;
    std::optional<Verdict> verdict = verifiers_.judge(submission->replay, failure);
    // No verdict means the playing itself failed, hence a 500; a verdict that the run did not win
    // is the client's matter and gets a 422 below.
    if (!verdict) {
      return reply(errorResponse(http::status::internal_server_error,
                                 "the run could not be played: " + failure, version));
    }
    if (!verdict->won) {
      return reply(errorResponse(http::status::unprocessable_entity, verdict->refusal, version));
    }
    if (ticket) {
      // A live run must also fit its ticket: the seed and frames come from the verdict, and the
      // time is the arrival, not the present moment.
      if (auto late = liveRunFault(*ticket, verdict->seed, verdict->frames, arrivedMs)) {
        return reply(errorResponse(http::status::unprocessable_entity, *late, version));
      }
    }
    // The figures stored are those the verifier found by playing the replay, not numbers claimed
    // in the request.
    StoredRun& run = submission->run;
    run.frames = verdict->frames;
    run.shieldHits = verdict->shieldHits;
    run.madeBy = verdict->madeBy;
    run.submittedMs = nowMilliseconds();
    try {
      Stored stored = store_.store(*submission);
      if (stored.outcome == StoreOutcome::SAME_REPLAY) return reply(sameReplay(stored.id));
      if (stored.outcome == StoreOutcome::NAME_TAKEN) return reply(nameTaken());
      // A ticket serves for one stored run. Its use is found out here and not among the early
      // checks, so a second run on the same ticket is still played before it is refused.
      if (stored.outcome == StoreOutcome::TICKET_USED) {
        return reply(
            errorResponse(http::status::bad_request, "this ticket has been used", version));
      }
      Board board = run.live ? Board::LIVE : Board::OPEN;
      std::optional<RankedRun> ranked = store_.run(stored.id, board);
      if (!ranked) throw StoreError("the run just stored is not there");
      reply(jsonResponse(
          http::status::created,
          std::string("{\"id\":") + std::to_string(stored.id) + ",\"board\":\"" + boardName(board) +
              "\",\"rank\":" + std::to_string(ranked->rank) + ",\"name\":" + jsonString(run.name) +
              ",\"frames\":" + std::to_string(run.frames) + ",\"shieldHits\":" +
              std::to_string(run.shieldHits) + ",\"madeBy\":" + madeByJson(run.madeBy) + "}",
          version));
    } catch (const StoreError&) {
      reply(retryLater(http::status::service_unavailable,
                       "the hall's database is not answering; the run is not stored",
                       DATABASE_RETRY_SECONDS, version));
    }
  };
  // A full queue refuses at once instead of making the connection's thread wait. The job has its
  // own copy of `reply`, so this one can still be called.
  if (!pool_.tryPost(job)) {
    reply(retryLater(http::status::service_unavailable, "the hall is busy; try again shortly",
                     BUSY_RETRY_SECONDS, version));
  }
}

HttpResponse HallRoutes::answerBoard(const HttpRequest& request) {
  unsigned version = request.version();
  std::string_view target(request.target().data(), request.target().size());
  std::string which = queryValue(target, "board").value_or("open");
  std::optional<std::string> limitText = queryValue(target, "limit");
  std::optional<std::string> offsetText = queryValue(target, "offset");
  // An absent parameter takes its default, while a malformed one stays nullopt and is refused
  // below: "limit=" and "limit=abc" both give a 400, not a page of 20.
  std::optional<int64_t> limit = limitText ? wholeNumber(*limitText) : PAGE_ENTRIES;
  std::optional<int64_t> offset = offsetText ? wholeNumber(*offsetText) : 0;
  if (which != "open" && which != "live") {
    return errorResponse(http::status::bad_request, "board is open or live", version);
  }
  if (!limit || *limit < 1 || *limit > LARGEST_PAGE) {
    return errorResponse(http::status::bad_request, "limit is a whole number from 1 to 100",
                         version);
  }
  if (!offset) return errorResponse(http::status::bad_request, "offset is a whole number", version);
  Board board = which == "live" ? Board::LIVE : Board::OPEN;
  // `which` can go in unescaped because the test above leaves only two possible words.
  std::string json = "{\"board\":\"" + which +
                     "\",\"total\":" + std::to_string(store_.count(board)) + ",\"entries\":[";
  bool first = true;
  for (const RankedRun& ranked : store_.board(board, *limit, *offset)) {
    json += (first ? "{" : ",{") + entryFields(ranked) + "}";
    first = false;
  }
  return jsonResponse(http::status::ok, json + "]}", version);
}

HttpResponse HallRoutes::answerRun(const std::string& idText, bool replay, unsigned version) {
  // A text that is not a number falls through to the same 404 as an id the store does not know.
  std::optional<int64_t> id = wholeNumber(idText);
  if (id && replay) {
    if (std::optional<std::string> bytes = store_.replay(*id)) {
      HttpResponse response(http::status::ok, version);
      response.set(http::field::content_type, "text/plain; charset=utf-8");
      response.set(http::field::content_disposition,
                   "attachment; filename=\"hall-" + std::to_string(*id) + ".replay\"");
      response.body() = std::move(*bytes);
      response.prepare_payload();
      return response;
    }
  } else if (id) {
    // The rank shown is the one on the open board, even for a run that was sent with a ticket.
    if (std::optional<RankedRun> ranked = store_.run(*id, Board::OPEN)) {
      return jsonResponse(http::status::ok, "{" + entryFields(*ranked) + "}", version);
    }
  }
  return errorResponse(http::status::not_found, "no such run", version);
}

HttpResponse HallRoutes::issueTicket(unsigned version) {
  Ticket ticket;
  std::string token = tickets_.issue(nowMilliseconds(), ticket);
  char seed[32];
  // Seventeen significant digits are enough for a double to be read back exactly, so the client
  // plays the very seed the ticket stands for. The longest such text has 24 characters and fits
  // the buffer.
  std::snprintf(seed, sizeof seed, "%.17g", ticket.seed);
  return jsonResponse(http::status::created,
                      "{\"token\":" + jsonString(token) + ",\"seed\":" + seed + "}", version);
}

HttpResponse HallRoutes::answerHealth(unsigned version) {
  // The count makes this a real query: if it throws StoreError, handle() answers 503 in place of
  // this.
  return jsonResponse(http::status::ok,
                      std::string("{\"ok\":true,\"database\":\"") + store_.kind() +
                          "\",\"runs\":" + std::to_string(store_.count(Board::OPEN)) + "}",
                      version);
}
