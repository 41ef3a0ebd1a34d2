#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "engine/net/http_delivery.h"
#include "engine/net/http_transport.h"

namespace engine {

class HttpRequest;

// Sends requests through the build's transport (http_transport.h: libcurl's worker thread
// natively) and hands their outcomes back to the render thread. The transport only ever sees
// copies of what a transfer needs (address, body, headers, timeouts), never the
// reference-counted request, so nothing shared needs an atomic count; the render thread alone
// retains and releases requests and runs callbacks, between frames.
class HttpClient {
 public:
  // The shared client, created (with its worker) on first use.
  static HttpClient* instance();
  // Stops the transport, aborting transfers in flight, and deletes the shared client. Requests
  // not yet completed are released (and their targets with them) without their callbacks.
  // Render thread only, and not from inside a completion callback.
  static void destroyInstance();

  // What send does with the requests it is handed from now on; sent by default. It belongs to
  // the process, not to the shared client, so it holds across the clients that game runs
  // create and destroy. Render thread only.
  static void setDelivery(HttpDelivery delivery);

  // Retains `request` until its completion has run and traces `http: GET <url> tag=<tag>`.
  // Every request completes exactly once through dispatchCompletions, failures included.
  void send(HttpRequest* request);
  // Connect and whole-transfer limits in seconds for requests sent from now on (5 and 10 by
  // default). Values below 1 are refused with a log line.
  void setTimeouts(int connect_seconds, int total_seconds);
  // The most bytes of an answer's body that the client keeps, for requests sent from now on
  // (64 KB by default). A longer body stops the transfer at the limit, and the request
  // completes as failed with an empty body and an error text that says so. 0 is refused with
  // a log line.
  void setMaxBodyBytes(size_t bytes);
  // Runs the callbacks of the requests that have ended, in the order they ended, then
  // releases each request and its target. The frame loop calls it between frames.
  void dispatchCompletions();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  HttpClient();
  ~HttpClient();
  // Takes back an ended transfer; from any thread.
  void finish(std::unique_ptr<HttpTransfer> transfer);
  static void dropPending(std::deque<std::unique_ptr<HttpTransfer>>& transfers);

  std::mutex mutex_;
  std::deque<std::unique_ptr<HttpTransfer>> finished_;  // ended (or aborted), awaiting dispatch
  int connect_seconds_ = 5;
  int total_seconds_ = 10;
  size_t max_body_bytes_ = 64 * 1024;
  // Last, so that it ends (handing back what it holds) while the rest is still there.
  std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
