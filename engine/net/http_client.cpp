/*
 * Carries requests to the platform's transport and their outcomes back to the game. send copies
 * what a transfer needs out of its request; the transport hands each ended transfer to finish,
 * possibly on a worker thread, which queues it under mutex_. Requests are completed only when
 * dispatchCompletions empties that queue.
 */
#include "engine/net/http_client.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine {

namespace {

HttpClient* g_instance = nullptr;

// Kept outside the client, so a delivery set before instance() or kept across destroyInstance()
// still applies.
HttpDelivery& delivery() {
  static HttpDelivery d;
  return d;
}

}  // namespace

HttpClient* HttpClient::instance() {
  if (!g_instance) g_instance = new HttpClient();
  return g_instance;
}

void HttpClient::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

HttpClient::HttpClient()
    : transport_(
          makeHttpTransport([this](std::unique_ptr<HttpTransfer> t) { finish(std::move(t)); })) {}

HttpClient::~HttpClient() {
  // The transport goes first: its destructor still passes aborted transfers to finish, which needs
  // the mutex and the queue. Afterwards nothing else adds to the queue, so it is dropped without
  // the lock.
  transport_.reset();
  dropPending(finished_);
}

void HttpClient::dropPending(std::deque<std::unique_ptr<HttpTransfer>>& transfers) {
  for (const auto& t : transfers) {
    t->request->clearResponseCallback();
    t->request->release();
  }
  transfers.clear();
}

void HttpClient::finish(std::unique_ptr<HttpTransfer> transfer) {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_.push_back(std::move(transfer));
}

void HttpClient::setDelivery(HttpDelivery d) { delivery() = std::move(d); }

void HttpClient::setTimeouts(int connect_seconds, int total_seconds) {
  // One bad value leaves both unchanged; libcurl would take a total of 0 as no limit.
  if (connect_seconds < 1 || total_seconds < 1) {
    log("HttpClient: refusing timeouts %d/%d s (each must be at least 1)", connect_seconds,
        total_seconds);
    return;
  }
  connect_seconds_ = connect_seconds;
  total_seconds_ = total_seconds;
}

void HttpClient::setMaxBodyBytes(size_t bytes) {
  if (bytes == 0) {
    log("HttpClient: refusing a body limit of 0 bytes");
    return;
  }
  max_body_bytes_ = bytes;
}

void HttpClient::send(HttpRequest* request) {
  if (!request) {
    log("HttpClient: send without a request");
    return;
  }
  const bool post = request->getRequestType() == HttpRequest::Type::POST;
  trace("http",
        std::string(post ? "POST " : "GET ") + request->getUrl() + " tag=" + request->getTag());
  // Keeps the request alive until dispatchCompletions or dropPending releases it.
  request->retain();
  auto t = std::make_unique<HttpTransfer>();
  t->request = request;
  t->url = request->getUrl();
  t->post = post;
  t->data = request->getRequestData();
  t->headers = request->getHeaders();
  t->connect_seconds = connect_seconds_;
  t->total_seconds = total_seconds_;
  t->max_body = max_body_bytes_;
  if (!delivery().send) {
    t->error = delivery().withheld_error.empty() ? "not sent" : delivery().withheld_error;
    // Queued like a real outcome, so the request is not completed inside send.
    finish(std::move(t));
    return;
  }
  transport_->start(std::move(t));
}

void HttpClient::dispatchCompletions() {
  std::deque<std::unique_ptr<HttpTransfer>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out so that complete runs unlocked: a send from there may reach finish, which takes
    // this same mutex. Its outcome waits for the next dispatch.
    done.swap(finished_);
  }
  for (const auto& t : done) {
    // Any answer is a completed transfer: the caller reads the status (a 404 body is still
    // the server's answer); only a transfer that brought no whole answer fails.
    auto* response = new HttpResponse(t->request, t->answered, t->status, std::move(t->body),
                                      t->answered ? std::string() : t->error);
    t->request->complete(this, response);
    response->release();
    t->request->release();
  }
}

}  // namespace engine
