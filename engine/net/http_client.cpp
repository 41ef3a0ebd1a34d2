#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine {

namespace {

HttpClient* g_instance = nullptr;

HttpDelivery& delivery() {
  static HttpDelivery d;
  return d;
}

}  // namespace

// One transfer as the worker sees it: a copy of the request's inputs plus the outcome.
struct HttpClient::Transfer {
  HttpRequest* request = nullptr;  // retained by the client; the worker never touches it
  std::string url;
  bool post = false;
  std::vector<char> data;
  std::vector<std::string> headers;
  long connect_seconds = 0;
  long total_seconds = 0;
  size_t max_body = 0;

  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  std::vector<char> body;
  bool body_too_large = false;
  CURLcode result = CURLE_OK;
  std::string withheld;  // not sent, for this reason
  long code = 0;
  char error[CURL_ERROR_SIZE] = {};

  // The body is bounded, whatever the server sends: answering less than was handed in makes
  // libcurl stop the transfer.
  static size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->max_body - t->body.size()) {
      t->body_too_large = true;
      return 0;
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }

  // Adds the transfer to `multi`; false (with `result` set) when it cannot start.
  bool start(CURLM* multi) {
    easy = curl_easy_init();
    if (!easy) {
      result = CURLE_FAILED_INIT;
      return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connect_seconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, total_seconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    for (const std::string& h : headers) header_list = curl_slist_append(header_list, h.c_str());
    if (header_list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list);
    if (post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(data.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data.empty() ? "" : data.data());
    }
    const CURLMcode added = curl_multi_add_handle(multi, easy);
    if (added != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      return false;
    }
    return true;
  }
};

HttpClient* HttpClient::instance() {
  if (!g_instance) g_instance = new HttpClient();
  return g_instance;
}

void HttpClient::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

HttpClient::HttpClient() {
  // Once per process: libcurl's global state is not safe to set up again while in use, and
  // cleaning it up buys nothing at exit.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) log("HttpClient: libcurl set-up failed: %s", curl_easy_strerror(global));
  multi_ = curl_multi_init();
  if (multi_)
    worker_ = std::thread([this] { run(); });
  else
    log("HttpClient: cannot start; every request will fail");
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (multi_) {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
  }
  dropPending(queued_);
  dropPending(finished_);
}

void HttpClient::dropPending(std::deque<std::unique_ptr<Transfer>>& transfers) {
  for (const auto& t : transfers) {
    t->request->clearResponseCallback();
    t->request->release();
  }
  transfers.clear();
}

void HttpClient::setDelivery(HttpDelivery d) { delivery() = std::move(d); }

void HttpClient::setTimeouts(int connect_seconds, int total_seconds) {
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
  request->retain();
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->url = request->getUrl();
  t->post = post;
  t->data = request->getRequestData();
  t->headers = request->getHeaders();
  t->connect_seconds = connect_seconds_;
  t->total_seconds = total_seconds_;
  t->max_body = max_body_bytes_;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!delivery().send) {
    t->withheld = delivery().withheld_error.empty() ? "not sent" : delivery().withheld_error;
    finished_.push_back(std::move(t));
    return;
  }
  if (!multi_) {
    t->result = CURLE_FAILED_INIT;
    finished_.push_back(std::move(t));
    return;
  }
  queued_.push_back(std::move(t));
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::dispatchCompletions() {
  std::deque<std::unique_ptr<Transfer>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(finished_);
  }
  for (const auto& t : done) {
    // Any answer is a completed transfer: the caller reads the status (a 404 body is still
    // the server's answer); only a transfer that brought no whole answer fails. A body cut
    // at the limit is not the answer, so none of it is handed on.
    const bool succeeded = t->result == CURLE_OK && t->withheld.empty();
    std::string error;
    if (!t->withheld.empty()) {
      error = t->withheld;
    } else if (t->body_too_large) {
      error = "answer body larger than " + std::to_string(t->max_body) + " bytes; transfer stopped";
      t->body.clear();
    } else if (!succeeded) {
      error = t->error[0] ? t->error : curl_easy_strerror(t->result);
    }
    auto* response = new HttpResponse(t->request, succeeded, t->code, std::move(t->body), error);
    t->request->complete(this, response);
    response->release();
    t->request->release();
  }
}

void HttpClient::run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> active;
  auto finish = [&](std::vector<std::unique_ptr<Transfer>>::iterator it) {
    Transfer& t = **it;
    if (t.easy) {
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.code);
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    curl_slist_free_all(t.header_list);
    t.header_list = nullptr;
    std::unique_ptr<Transfer> owned = std::move(*it);
    active.erase(it);
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(std::move(owned));
  };

  for (;;) {
    std::deque<std::unique_ptr<Transfer>> incoming;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      incoming.swap(queued_);
    }
    for (auto& t : incoming) {
      active.push_back(std::move(t));
      if (!active.back()->start(multi)) finish(active.end() - 1);
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      const auto it = std::find_if(active.begin(), active.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (it == active.end()) continue;
      (*it)->result = msg->data.result;
      finish(it);
    }
    // Woken early by send and by shutdown, so the second is the longest any exit waits.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  while (!active.empty()) {
    active.back()->result = CURLE_ABORTED_BY_CALLBACK;
    finish(active.end() - 1);
  }
}

}  // namespace engine
