/*
 * Builds an app-view hit address and sends it as an HTTP GET, then logs how the answer went.
 * Creating the layer or its scene sends nothing: a hit goes out when call_google_analytics runs,
 * which takes the window size, has hitUrl assemble the address and queues the request. The answer
 * comes back through onHttpRequestCompleted. The environment is read anew for each address, so no
 * setting is cached between hits.
 */
#include "bridge/GoogleAnalytics.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/net/http_request.h"
#include "engine/runtime/director.h"

#ifndef ORVANE_ANALYTICS_HOST
#define ORVANE_ANALYTICS_HOST "www.google-analytics.com"
#endif
#ifndef ORVANE_ANALYTICS_TID
#define ORVANE_ANALYTICS_TID "UA-00000000-1"
#endif

namespace {
// Stored URL-encoded, as it goes into the address.
constexpr const char* kAppName = "Orvane";
constexpr const char* kAppId = "com.tarvix.orvane";
constexpr const char* kAppVersion = "33.2";

// A variable set to an empty string counts as unset here, unlike the host's below.
std::string setting(const char* env, const char* built_in) {
  const char* v = std::getenv(env);
  return v && *v ? v : built_in;
}

// The endpoint's host: the environment's when set, even set empty, else the build's. An empty
// one is a closed port of this machine, so a cleared setting never sends hits out.
std::string analyticsHost() {
  const char* v = std::getenv("ORVANE_ANALYTICS_HOST");
  const std::string host = v ? v : ORVANE_ANALYTICS_HOST;
  return host.empty() ? "127.0.0.1:9" : host;
}
}  // namespace

// The result is autoreleased, so a caller that keeps it must retain it, as scene() does by adding
// it as a child.
GoogleAnalytics* GoogleAnalytics::create() {
  auto* g = new GoogleAnalytics();
  if (!g->init()) {
    delete g;
    return nullptr;
  }
  g->autorelease();
  return g;
}

engine::Scene* GoogleAnalytics::scene() {
  engine::Scene* s = engine::Scene::create();
  if (GoogleAnalytics* g = create()) s->addChild(g);
  return s;
}

bool GoogleAnalytics::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  createActor();
  return true;
}

std::string GoogleAnalytics::hitUrl(const std::string& screen_name, int width, int height) {
  const std::string tid = setting("ORVANE_ANALYTICS_TID", ORVANE_ANALYTICS_TID);
  const std::string host = analyticsHost();
  const std::string resolution = std::to_string(width) + "x" + std::to_string(height);
  // Built from constants and the tracking id alone, so installations sharing an id send the same
  // value: "UA-00000000-1" gives "OrvaneUA-00000000-1".
  const std::string client_id = std::string(kAppName) + tid;
  return "http://" + host + "/collect" + "?v=1&ul=en-us&t=appview&sr=" + resolution +
         "&an=" + kAppName + "&a=448166238&tid=" + tid + "&aid=" + kAppId + "&cid=" + client_id +
         "&_u=.sB&av=" + kAppVersion + "&_v=ma1b3&cd=" + screen_name + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const std::string& screen_name) {
  const engine::Size win = engine::Director::instance().getWinSize();
  auto* request = engine::HttpRequest::create();
  request->setUrl(hitUrl(screen_name, static_cast<int>(win.width), static_cast<int>(win.height)));
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setTag("POST test1");
  // The lambda holds only a bare pointer; the object passed beside it is what the request can keep
  // alive.
  request->setResponseCallback(this, [this](engine::HttpClient* c, engine::HttpResponse* r) {
    onHttpRequestCompleted(c, r);
  });
  engine::HttpClient::instance()->send(request);
}

void GoogleAnalytics::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (!response) return;
  const std::string tag = response->request() ? response->request()->getTag() : std::string();
  if (!tag.empty()) engine::log("%s completed", tag.c_str());
  const long code = response->getResponseCode();
  char status[64];
  // A 200 with the tag set above takes 39 characters; snprintf cuts a longer tag to fit.
  std::snprintf(status, sizeof status, "HTTP Status Code: %ld, tag = %s", code, tag.c_str());
  engine::log("response code: %ld", code);
  engine::log("response code: %s", status);
  if (code == 200) engine::log("Success. Thank You");
  if (!response->isSucceed()) {
    engine::log("response failed");
    engine::log("error buffer: %s", response->getErrorBuffer());
    return;
  }
  const std::vector<char>& body = *response->getResponseData();
  // Built from the byte range because the body carries no terminating zero.
  engine::print("Http Test, dump data: " + std::string(body.begin(), body.end()));
}
