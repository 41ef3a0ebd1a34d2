#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/net/http_transport.h"

// The page's side (library_fetch.js).
extern "C" {
void orvane_fetch_start(int id, const char* url, int post, const char* data, int size,
                        const char* headers, int connect_ms, int total_ms, int max_body);
void orvane_fetch_read(char* body, char* error, int error_size);
void orvane_fetch_abort(int id);
}

namespace engine {
namespace {

// The browser's fetch. The page has one thread: a fetch that ends calls back between frames
// (orvane_fetch_done), and the transfer goes to the client's queue, which the frame loop
// drains.
class FetchTransport : public HttpTransport {
 public:
  explicit FetchTransport(Finish finish) : finish_(std::move(finish)) { live() = this; }

  // What is still going on is aborted and handed back at once; what the browser ends later
  // finds no transfer and is dropped.
  ~FetchTransport() override {
    if (live() == this) live() = nullptr;
    for (auto& [id, t] : active_) {
      orvane_fetch_abort(id);
      t->error = "aborted: the client shut down";
      finish_(std::move(t));
    }
  }

  void start(std::unique_ptr<HttpTransfer> transfer) override {
    // Numbered across transports, so that a late end of an aborted transfer never meets a
    // new one of the same number.
    static int next_id = 0;
    const int id = ++next_id;
    HttpTransfer& t = *transfer;
    std::string headers;
    for (const std::string& h : t.headers) headers += h + "\n";
    active_[id] = std::move(transfer);
    orvane_fetch_start(id, t.url.c_str(), t.post ? 1 : 0, t.data.data(),
                       static_cast<int>(t.data.size()), headers.c_str(), t.connect_seconds * 1000,
                       t.total_seconds * 1000,
                       static_cast<int>(std::min<size_t>(t.max_body, INT_MAX)));
  }

  // The end of transfer `id`, from the browser, with the sizes of its body and error text;
  // nothing when it is not one of this transport's.
  static void done(int id, bool answered, long status, size_t body_bytes, size_t error_bytes) {
    FetchTransport* self = live();
    if (!self) return;
    const auto it = self->active_.find(id);
    if (it == self->active_.end()) return;
    std::unique_ptr<HttpTransfer> t = std::move(it->second);
    self->active_.erase(it);
    t->answered = answered;
    t->status = status;
    t->body.resize(answered ? body_bytes : 0);
    std::string error(error_bytes + 1, '\0');
    orvane_fetch_read(t->body.data(), error.data(), static_cast<int>(error.size()));
    error.resize(error_bytes);
    if (!answered) t->error = error.empty() ? "no answer" : error;
    self->finish_(std::move(t));
  }

 private:
  // The transport the browser's answers go to (one per client, one client at a time).
  static FetchTransport*& live() {
    static FetchTransport* transport = nullptr;
    return transport;
  }

  Finish finish_;
  std::map<int, std::unique_ptr<HttpTransfer>> active_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finish finish) {
  return std::make_unique<FetchTransport>(std::move(finish));
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void orvane_fetch_done(int id, int answered, int status,
                                                       int body_bytes, int error_bytes) {
  engine::FetchTransport::done(id, answered != 0, status,
                               body_bytes > 0 ? static_cast<size_t>(body_bytes) : 0,
                               error_bytes > 0 ? static_cast<size_t>(error_bytes) : 0);
}
