#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A live run's ticket: handed out with a seed, good for one run with that seed, sent no
// sooner after the ticket than its frames take at 70 frames a second and within a day.
struct Ticket {
  std::string id;  // 32 hex digits, kept once used
  int64_t issuedMs = 0;
  double seed = 0;
};

// Frames a second a live run is held to: it cannot arrive sooner than its frames take.
constexpr int64_t LIVE_FRAMES_PER_SECOND = 70;
// How long a ticket is good for.
constexpr int64_t TICKET_LIFETIME_MS = 24 * 60 * 60 * 1000;

// Makes and reads tickets, signed with a key drawn from the server's secret, so that every
// server of one database reads the tickets of the others and nobody else can make one.
class TicketSigner {
 public:
  explicit TicketSigner(std::string_view secret);

  // A new ticket issued at `nowMs`, with a fresh seed, and its token.
  std::string issue(int64_t nowMs, Ticket& ticket) const;
  // The ticket a token carries; no value when it is not one of ours (forged, altered, cut).
  std::optional<Ticket> read(std::string_view token) const;

 private:
  std::string key_;
};

// Why a live run does not stand on its ticket (no value when it does): its seed is another, or
// it arrived (at `arrivedMs`) sooner after the ticket than its `frames` take.
std::optional<std::string> liveRunFault(const Ticket& ticket, double seed, int64_t frames,
                                        int64_t arrivedMs);
