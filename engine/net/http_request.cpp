#include "engine/net/http_request.h"

#include <utility>

namespace engine {

HttpRequest* HttpRequest::create() {
  auto* request = new HttpRequest();
  request->autorelease();
  return request;
}

void HttpRequest::setRequestData(const char* data, size_t size) {
  if (!data) size = 0;
  data_.assign(data, data + size);
}

void HttpRequest::setResponseCallback(RefCounted* target, Callback callback) {
  target_ = target;
  callback_ = std::move(callback);
}

void HttpRequest::complete(HttpClient* client, HttpResponse* response) {
  // Moved out first: the callback may set a new one or drop the last other reference.
  Callback callback = std::move(callback_);
  RefPtr<RefCounted> target = std::move(target_);
  if (callback) callback(client, response);
}

void HttpRequest::clearResponseCallback() {
  callback_ = nullptr;
  target_.reset();
}

}  // namespace engine
