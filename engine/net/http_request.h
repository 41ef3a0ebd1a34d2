#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref_counted.h"
#include "engine/core/ref_ptr.h"

namespace engine {

class HttpClient;
class HttpResponse;

// What to fetch and whom to tell. Filled in on the render thread, then handed to
// HttpClient::send; the client copies what the transfer needs, so the request itself is only
// ever touched on the render thread (its reference count is not thread-safe).
class HttpRequest : public RefCounted {
 public:
  enum class Type { GET, POST };
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  // Returns an autoreleased request; the client retains it from send until its completion ran.
  static HttpRequest* create();

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  // The body of a POST (ignored for GET).
  void setRequestData(const char* data, size_t size);
  const std::vector<char>& getRequestData() const { return data_; }
  // Whole header lines, such as "Content-Type: application/json".
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }

  // `callback` runs once, on the render thread, when the request has ended. The request
  // retains `target` (which may be null) until then, so an object that was dropped by its
  // scene still receives its answer; a later call replaces both.
  void setResponseCallback(RefCounted* target, Callback callback);
  RefCounted* getTarget() const { return target_.get(); }
  // Runs the callback, then drops it and the target (the client's last step of a completion).
  void complete(HttpClient* client, HttpResponse* response);
  // Drops the callback and the target without running it (a shutdown with the request pending).
  void clearResponseCallback();

 private:
  HttpRequest() = default;

  std::string url_;
  Type type_ = Type::GET;
  std::string tag_;
  std::vector<char> data_;
  std::vector<std::string> headers_;
  RefPtr<RefCounted> target_;
  Callback callback_;
};

}  // namespace engine
