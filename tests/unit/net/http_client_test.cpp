#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "tests/support/local_port.h"
#include "tests/support/trace_capture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// A callback target that reports its own destruction.
class Target : public engine::RefCounted {
 public:
  explicit Target(bool* destroyed) : destroyed_(destroyed) {}
  ~Target() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

struct Outcome {
  bool called = false;
  bool in_dispatch = false;
  std::thread::id thread;
  HttpRequest* request = nullptr;
  bool succeeded = false;
  long code = -1;
  std::string body;
  std::string error;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
      ++ok_requests_;
      res.set_content("burger", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Topping") + ":" + req.body, "text/plain");
    });
    // A body that never ends, as a broken or hostile server sends it.
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(16 * 1024, 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'y'), "text/plain");
    });
    // Never answers while the test runs; let go in TearDown so the server can stop.
    server_.Get("/hang", [this](const httplib::Request&, httplib::Response&) {
      std::unique_lock<std::mutex> lock(hang_mutex_);
      hang_cv_.wait(lock, [this] { return hang_released_; });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    server_thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  void TearDown() override {
    HttpClient::destroyInstance();
    HttpClient::setDelivery({});
    {
      std::lock_guard<std::mutex> lock(hang_mutex_);
      hang_released_ = true;
    }
    hang_cv_.notify_all();
    server_.stop();
    server_thread_.join();
    engine::AutoreleasePool::instance().drain();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // A request whose callback records into `out`; autoreleased, as the game gets it.
  HttpRequest* request(const std::string& address, Outcome& out, engine::RefCounted* target) {
    HttpRequest* r = HttpRequest::create();
    r->setUrl(address);
    r->setTag("tag " + address);
    r->setResponseCallback(target, [this, &out](HttpClient*, HttpResponse* response) {
      out.called = true;
      out.in_dispatch = in_dispatch_;
      out.thread = std::this_thread::get_id();
      out.request = response->request();
      out.succeeded = response->isSucceed();
      out.code = response->getResponseCode();
      out.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
      out.error = response->getErrorBuffer();
      order_.push_back(&out);
    });
    return r;
  }

  // Steps frames as the game loop does (completions, then the pool) until `done` holds. The
  // bound only keeps a broken client from hanging the test run.
  bool stepFramesUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 3000 && !done(); ++frame) {
      in_dispatch_ = true;
      HttpClient::instance()->dispatchCompletions();
      in_dispatch_ = false;
      engine::AutoreleasePool::instance().drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  httplib::Server server_;
  std::atomic<int> ok_requests_{0};
  int port_ = 0;
  std::thread server_thread_;
  std::mutex hang_mutex_;
  std::condition_variable hang_cv_;
  bool hang_released_ = false;
  bool in_dispatch_ = false;
  std::vector<Outcome*> order_;
};

TEST_F(HttpClientTest, EachOutcomeArrivesOnTheCallingThreadDuringDispatch) {
  struct Case {
    const char* name;
    std::string address;
    HttpRequest::Type type;
    std::string data;
    std::vector<std::string> headers;
    bool succeeded;
    long code;
    std::string body;
    std::string error_has;  // empty: no error text at all
  };
  const std::vector<Case> cases = {
      {"200 with a body", url("/ok"), HttpRequest::Type::GET, "", {}, true, 200, "burger", ""},
      {"404 is an answer with its body",
       url("/missing"),
       HttpRequest::Type::GET,
       "",
       {},
       true,
       404,
       "no such page",
       ""},
      {"POST sends body and headers",
       url("/echo"),
       HttpRequest::Type::POST,
       "patty",
       {"X-Topping: cheese"},
       true,
       200,
       "cheese:patty",
       ""},
      {"connection refused",
       "http://127.0.0.1:" + std::to_string(closedPort()) + "/ok",
       HttpRequest::Type::GET,
       "",
       {},
       false,
       0,
       "",
       "onnect"},
      {"no answer times out",
       url("/hang"),
       HttpRequest::Type::GET,
       "",
       {},
       false,
       0,
       "",
       "timed out"},
  };
  TraceCapture trace;
  HttpClient* client = HttpClient::instance();
  client->setTimeouts(1, 1);
  std::vector<Outcome> outcomes(cases.size());
  std::vector<HttpRequest*> requests;
  std::vector<std::string> expected_trace;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    HttpRequest* r = request(c.address, outcomes[i], nullptr);
    r->setRequestType(c.type);
    r->setRequestData(c.data.data(), c.data.size());
    r->setHeaders(c.headers);
    client->send(r);
    requests.push_back(r);
    expected_trace.push_back(std::string("http: ") +
                             (c.type == HttpRequest::Type::POST ? "POST " : "GET ") + c.address +
                             " tag=tag " + c.address);
  }
  EXPECT_EQ(trace.linesOf("http"), expected_trace);
  // Whatever the worker has finished meanwhile, nothing is delivered before a dispatch.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(order_.empty());

  ASSERT_TRUE(stepFramesUntil([&] { return order_.size() == cases.size(); }));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(o.in_dispatch);
    EXPECT_EQ(o.thread, std::this_thread::get_id());
    EXPECT_EQ(o.request, requests[i]);
    EXPECT_EQ(o.succeeded, c.succeeded);
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.body, c.body);
    if (c.error_has.empty())
      EXPECT_EQ(o.error, "");
    else
      EXPECT_NE(o.error.find(c.error_has), std::string::npos) << o.error;
  }
  // Completions come in the order the transfers ended: the one that waited for its timeout
  // ends last although it was not sent last.
  EXPECT_EQ(order_.back(), &outcomes.back());
}

TEST_F(HttpClientTest, RequestKeepsItsTargetAliveUntilTheCompletionRan) {
  bool destroyed = false;
  bool alive_in_callback = false;
  auto* target = new Target(&destroyed);
  HttpRequest* r = HttpRequest::create();
  r->setUrl(url("/ok"));
  r->setResponseCallback(target, [&](HttpClient*, HttpResponse*) {
    alive_in_callback = !destroyed && target->refCount() >= 1;
  });
  // The owner drops the target (a scene that was left) and the frame drains the pool.
  target->release();
  HttpClient::instance()->send(r);
  engine::AutoreleasePool::instance().drain();
  ASSERT_FALSE(destroyed);
  EXPECT_EQ(target->refCount(), 1);

  ASSERT_TRUE(stepFramesUntil([&] { return destroyed; }));
  EXPECT_TRUE(alive_in_callback);
}

TEST_F(HttpClientTest, DestroyingWithARequestInFlightAbortsItAndReleasesItsTarget) {
  bool destroyed = false;
  Outcome outcome;
  auto* target = new Target(&destroyed);
  // The default timeouts (seconds) are far longer than any wait the shutdown may make.
  HttpClient::instance()->send(request(url("/hang"), outcome, target));
  target->release();
  engine::AutoreleasePool::instance().drain();
  HttpClient::instance()->dispatchCompletions();

  HttpClient::destroyInstance();
  EXPECT_FALSE(outcome.called);
  EXPECT_TRUE(destroyed);

  // A client created afterwards works as the first did.
  Outcome again;
  HttpClient::instance()->send(request(url("/ok"), again, nullptr));
  ASSERT_TRUE(stepFramesUntil([&] { return again.called; }));
  EXPECT_EQ(again.body, "burger");
}

TEST_F(HttpClientTest, BadInputIsRefusedWithALogLine) {
  TraceCapture trace;
  HttpClient* client = HttpClient::instance();
  client->send(nullptr);
  client->setTimeouts(0, 10);
  EXPECT_EQ(trace.linesOf("log").size(), 2u);
  EXPECT_TRUE(trace.linesOf("http").empty());

  // An address libcurl cannot use still completes once, as a failure.
  Outcome outcome;
  client->send(request("not a url", outcome, nullptr));
  ASSERT_TRUE(stepFramesUntil([&] { return outcome.called; }));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_STRNE(outcome.error.c_str(), "");
}

// The client keeps at most a set number of body bytes (64 KB unless told otherwise); a longer
// body stops the transfer there and completes as a failure that says why.
TEST_F(HttpClientTest, ABodyBeyondTheLimitStopsTheTransferAndFails) {
  struct Case {
    const char* name;
    std::string path;
    size_t limit;  // 0: the default
    bool succeeded;
  };
  const Case cases[] = {
      {"endless body", "/endless", 0, false},
      {"exactly the default limit", "/sized?n=65536", 0, true},
      {"one byte over the default", "/sized?n=65537", 0, false},
      {"endless body, lower limit", "/endless", 1000, false},
      {"small body, lower limit", "/sized?n=1000", 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient::destroyInstance();
    HttpClient* client = HttpClient::instance();
    // Far longer than a capped transfer needs; without the cap an endless body would run (and
    // grow by gigabytes) until this timeout.
    client->setTimeouts(1, 2);
    if (c.limit) client->setMaxBodyBytes(c.limit);
    Outcome outcome;
    client->send(request(url(c.path), outcome, nullptr));
    ASSERT_TRUE(stepFramesUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.succeeded, c.succeeded);
    EXPECT_EQ(outcome.code, 200);
    const size_t limit = c.limit ? c.limit : 64 * 1024;
    if (c.succeeded) {
      EXPECT_EQ(outcome.body.size(), limit);
      EXPECT_EQ(outcome.error, "");
    } else {
      EXPECT_EQ(outcome.body.size(), 0u);
      EXPECT_EQ(outcome.error,
                "answer body larger than " + std::to_string(limit) + " bytes; transfer stopped");
    }
  }
}

TEST_F(HttpClientTest, ANonsenseBodyLimitIsRefusedWithALogLine) {
  TraceCapture trace;
  HttpClient* client = HttpClient::instance();
  client->setMaxBodyBytes(0);
  EXPECT_EQ(trace.linesOf("log").size(), 1u);
  Outcome outcome;
  client->send(request(url("/sized?n=70000"), outcome, nullptr));
  ASSERT_TRUE(stepFramesUntil([&] { return outcome.called; }));
  EXPECT_FALSE(outcome.succeeded) << "the default limit still holds";
}

// Withheld requests are traced and complete as failures that say why, in the order they were
// sent, and never reach the server; the choice outlives the shared client, and sending again
// sends.
TEST_F(HttpClientTest, WithheldRequestsAreTracedAndFailWithoutAConnection) {
  TraceCapture trace;
  HttpClient::setDelivery({false, "not sent: kept home"});
  HttpClient::destroyInstance();
  Outcome first, second;
  HttpClient::instance()->send(request(url("/ok"), first, nullptr));
  HttpClient::instance()->send(request(url("/missing"), second, nullptr));
  EXPECT_EQ(
      trace.linesOf("http"),
      (std::vector<std::string>{"http: GET " + url("/ok") + " tag=tag " + url("/ok"),
                                "http: GET " + url("/missing") + " tag=tag " + url("/missing")}));
  EXPECT_FALSE(first.called) << "completions wait for the frame's dispatch";
  ASSERT_TRUE(stepFramesUntil([&] { return second.called; }));
  EXPECT_EQ(order_, (std::vector<Outcome*>{&first, &second}));
  for (const Outcome* o : {&first, &second}) {
    EXPECT_TRUE(o->in_dispatch);
    EXPECT_FALSE(o->succeeded);
    EXPECT_EQ(o->code, 0);
    EXPECT_EQ(o->body, "");
    EXPECT_EQ(o->error, "not sent: kept home");
  }

  // A withheld request still keeps its target until its completion ran.
  bool destroyed = false;
  auto* target = new Target(&destroyed);
  Outcome third;
  HttpClient::instance()->send(request(url("/ok"), third, target));
  target->release();
  engine::AutoreleasePool::instance().drain();
  EXPECT_FALSE(destroyed);
  ASSERT_TRUE(stepFramesUntil([&] { return destroyed; }));
  EXPECT_TRUE(third.called);
  EXPECT_EQ(ok_requests_, 0);

  HttpClient::setDelivery({});
  Outcome sent;
  HttpClient::instance()->send(request(url("/ok"), sent, nullptr));
  ASSERT_TRUE(stepFramesUntil([&] { return sent.called; }));
  EXPECT_EQ(sent.body, "burger");
  EXPECT_EQ(ok_requests_, 1);
}

}  // namespace
