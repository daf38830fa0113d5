#pragma once

#include <string>

#include "hall/http_server.h"
#include "hall/rate_limit.h"
#include "hall/run_store.h"
#include "hall/site_files.h"
#include "hall/tickets.h"
#include "hall/verification_pool.h"
#include "hall/verifier_processes.h"

// The hall's requests and answers: the runs sent, the live runs' tickets, the boards, a run
// and its replay, the server's health, and the page's folder at `/`.
class HallRoutes : public HttpHandler {
 public:
  HallRoutes(RunStore& store, VerifierProcesses& verifiers, VerificationPool& pool,
             RateLimit& submissions, const SiteFiles& site);

  void handle(HttpRequest request, const std::string& address, HttpReply reply) override;

 private:
  void submitRun(const HttpRequest& request, const std::string& address, HttpReply reply);
  HttpResponse answerBoard(const HttpRequest& request);
  HttpResponse answerRun(const std::string& id, bool replay, unsigned version);
  HttpResponse answerHealth(unsigned version);
  HttpResponse issueTicket(unsigned version);

  RunStore& store_;
  VerifierProcesses& verifiers_;
  VerificationPool& pool_;
  RateLimit& submissions_;
  const SiteFiles& site_;
  std::string secret_;
  TicketSigner tickets_;
};
