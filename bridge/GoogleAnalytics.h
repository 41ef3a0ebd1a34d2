#pragma once

#include <string>

#include "engine/net/http_client.h"
#include "engine/net/http_response.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

// Reports one screen view per visit to the analytics service (a Measurement Protocol
// app-view hit over HTTP). A scene adds one sender as a child; the request keeps the sender
// alive until its answer has been handled, even when the scene has gone.
class GoogleAnalytics : public engine::Layer {
 public:
  static GoogleAnalytics* create();
  static engine::Scene* scene();
  bool init() override;

  void call_google_analytics(const std::string& screen_name);
  void onHttpRequestCompleted(engine::HttpClient* sender, engine::HttpResponse* response);

  // The request address for a screen; the endpoint's host and the tracking id are build
  // settings that ORVANE_ANALYTICS_HOST and ORVANE_ANALYTICS_TID override at run time.
  static std::string hitUrl(const std::string& screen_name, int width, int height);

 private:
  GoogleAnalytics() = default;
  void createActor() {}
};
