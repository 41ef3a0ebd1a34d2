#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/http_transport.h"

namespace engine {
namespace {

// A transfer while libcurl works on it.
struct Active {
  std::unique_ptr<HttpTransfer> transfer;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  bool body_too_large = false;
  CURLcode result = CURLE_OK;
  char error[CURL_ERROR_SIZE] = {};

  // The body is bounded, whatever the server sends: answering less than was handed in makes
  // libcurl stop the transfer.
  static size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<Active*>(user);
    HttpTransfer& t = *a->transfer;
    const size_t n = size * count;
    if (n > t.max_body - t.body.size()) {
      a->body_too_large = true;
      return 0;
    }
    t.body.insert(t.body.end(), data, data + n);
    return n;
  }

  // Adds the transfer to `multi`; false (with `result` set) when it cannot start.
  bool start(CURLM* multi) {
    const HttpTransfer& t = *transfer;
    easy = curl_easy_init();
    if (!easy) {
      result = CURLE_FAILED_INIT;
      return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(t.connect_seconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(t.total_seconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    for (const std::string& h : t.headers) header_list = curl_slist_append(header_list, h.c_str());
    if (header_list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list);
    if (t.post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.data.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.data.empty() ? "" : t.data.data());
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      return false;
    }
    return true;
  }

  // Releases libcurl's handles and writes the outcome into the transfer.
  std::unique_ptr<HttpTransfer> end(CURLM* multi) {
    HttpTransfer& t = *transfer;
    if (easy) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.status);
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      easy = nullptr;
    }
    curl_slist_free_all(header_list);
    header_list = nullptr;
    // A body cut at the limit is not the answer, so none of it is handed on.
    if (body_too_large) {
      t.error =
          "answer body larger than " + std::to_string(t.max_body) + " bytes; transfer stopped";
      t.body.clear();
    } else if (result != CURLE_OK) {
      t.error = error[0] ? error : curl_easy_strerror(result);
    } else {
      t.answered = true;
    }
    return std::move(transfer);
  }
};

// libcurl's multi interface on one worker thread. The worker only ever sees the transfers'
// copies of what they need, never the reference-counted requests.
class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(Finish finish) : finish_(std::move(finish)) {
    // Once per process: libcurl's global state is not safe to set up again while in use,
    // and cleaning it up buys nothing at exit.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK)
      log("HttpClient: libcurl set-up failed: %s", curl_easy_strerror(global));
    multi_ = curl_multi_init();
    if (multi_)
      worker_ = std::thread([this] { run(); });
    else
      log("HttpClient: cannot start; every request will fail");
  }

  ~CurlTransport() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    if (multi_) {
      curl_multi_wakeup(multi_);
      worker_.join();
      curl_multi_cleanup(multi_);
    }
    for (auto& t : queued_) {
      t->error = "aborted: the client shut down";
      finish_(std::move(t));
    }
  }

  void start(std::unique_ptr<HttpTransfer> transfer) override {
    if (!multi_) {
      transfer->error = curl_easy_strerror(CURLE_FAILED_INIT);
      finish_(std::move(transfer));
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queued_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
  }

 private:
  void run() {
    std::vector<std::unique_ptr<Active>> active;
    auto end = [&](std::vector<std::unique_ptr<Active>>::iterator it) {
      std::unique_ptr<HttpTransfer> t = (*it)->end(multi_);
      active.erase(it);
      finish_(std::move(t));
    };
    for (;;) {
      std::deque<std::unique_ptr<HttpTransfer>> incoming;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) break;
        incoming.swap(queued_);
      }
      for (auto& t : incoming) {
        active.push_back(std::make_unique<Active>());
        active.back()->transfer = std::move(t);
        if (!active.back()->start(multi_)) end(active.end() - 1);
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const auto it = std::find_if(active.begin(), active.end(),
                                     [&](const auto& a) { return a->easy == msg->easy_handle; });
        if (it == active.end()) continue;
        (*it)->result = msg->data.result;
        end(it);
      }
      // Woken early by start and by shutdown, so the second is the longest any exit waits.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    while (!active.empty()) {
      active.back()->result = CURLE_ABORTED_BY_CALLBACK;
      end(active.end() - 1);
    }
  }

  Finish finish_;
  CURLM* multi_ = nullptr;  // created first, so that start can wake the worker
  std::mutex mutex_;
  std::deque<std::unique_ptr<HttpTransfer>> queued_;  // started, not yet picked up by the worker
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finish finish) {
  return std::make_unique<CurlTransport>(std::move(finish));
}

}  // namespace engine
