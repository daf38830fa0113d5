#include "hall/tickets.h"

#include <sodium.h>

#include <cstring>

namespace {

constexpr uint8_t TICKET_FORMAT = 1;
constexpr size_t ID_SIZE = 16;
// Format, id, issued, seed.
constexpr size_t PAYLOAD_SIZE = 1 + ID_SIZE + 8 + 8;
constexpr size_t TOKEN_SIZE = PAYLOAD_SIZE + crypto_auth_BYTES;
// Seeds are clock readings (seconds since midnight) in quarters of a second: exact as doubles
// and in any decimal form.
constexpr uint32_t SEED_QUARTERS = 24 * 60 * 60 * 4;
constexpr char KEY_CONTEXT[] = "vortanix-hall tickets";

}  // namespace

TicketSigner::TicketSigner(std::string_view secret) : key_(crypto_auth_KEYBYTES, '\0') {
  crypto_generichash(reinterpret_cast<unsigned char*>(key_.data()), key_.size(),
                     reinterpret_cast<const unsigned char*>(KEY_CONTEXT), sizeof KEY_CONTEXT - 1,
                     reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
}

std::string TicketSigner::issue(int64_t nowMs, Ticket& ticket) const {
  unsigned char token[TOKEN_SIZE];
  token[0] = TICKET_FORMAT;
  randombytes_buf(token + 1, ID_SIZE);
  ticket.issuedMs = nowMs;
  ticket.seed = randombytes_uniform(SEED_QUARTERS) / 4.0;
  std::memcpy(token + 1 + ID_SIZE, &ticket.issuedMs, 8);
  std::memcpy(token + 1 + ID_SIZE + 8, &ticket.seed, 8);
  crypto_auth(token + PAYLOAD_SIZE, token, PAYLOAD_SIZE,
              reinterpret_cast<const unsigned char*>(key_.data()));
  char id[ID_SIZE * 2 + 1];
  sodium_bin2hex(id, sizeof id, token + 1, ID_SIZE);
  ticket.id = id;
  char text[sodium_base64_ENCODED_LEN(TOKEN_SIZE, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, token, TOKEN_SIZE, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

std::optional<Ticket> TicketSigner::read(std::string_view text) const {
  unsigned char token[TOKEN_SIZE];
  size_t size = 0;
  const char* end = nullptr;
  if (sodium_base642bin(token, sizeof token, text.data(), text.size(), nullptr, &size, &end,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      size != TOKEN_SIZE || end != text.data() + text.size() || token[0] != TICKET_FORMAT ||
      crypto_auth_verify(token + PAYLOAD_SIZE, token, PAYLOAD_SIZE,
                         reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    return std::nullopt;
  }
  Ticket ticket;
  char id[ID_SIZE * 2 + 1];
  sodium_bin2hex(id, sizeof id, token + 1, ID_SIZE);
  ticket.id = id;
  std::memcpy(&ticket.issuedMs, token + 1 + ID_SIZE, 8);
  std::memcpy(&ticket.seed, token + 1 + ID_SIZE + 8, 8);
  return ticket;
}

std::optional<std::string> liveRunFault(const Ticket& ticket, double seed, int64_t frames,
                                        int64_t arrivedMs) {
  if (seed != ticket.seed) return "the replay's seed is not its ticket's";
  int64_t elapsedMs = arrivedMs - ticket.issuedMs;
  // Its frames at 70 a second take longer than the time since the ticket.
  if (elapsedMs < 0 || elapsedMs * LIVE_FRAMES_PER_SECOND < frames * 1000) {
    return "the run came sooner than its frames take at 70 frames a second";
  }
  return std::nullopt;
}
