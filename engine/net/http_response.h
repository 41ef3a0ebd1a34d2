#pragma once

#include <string>
#include <vector>

#include "engine/core/ref_counted.h"
#include "engine/core/ref_ptr.h"
#include "engine/net/http_request.h"

namespace engine {

// The outcome of one request, handed to its callback on the render thread. It is built by the
// client; a callback that keeps it past its own return retains it.
class HttpResponse : public RefCounted {
 public:
  // Starts with one reference, owned by the caller; retains `request`.
  HttpResponse(HttpRequest* request, bool succeeded, long code, std::vector<char> body,
               std::string error);

  HttpRequest* request() const { return request_.get(); }
  // True when the transfer completed with an answer, whatever its status.
  bool isSucceed() const { return succeeded_; }
  // The HTTP status, or 0 when no answer arrived.
  long getResponseCode() const { return code_; }
  // The body as received, also for a failing status; owned by the response.
  std::vector<char>* getResponseData() { return &body_; }
  // Empty on success; otherwise the transfer's error. Owned by the response.
  const char* getErrorBuffer() const { return error_.c_str(); }

 private:
  RefPtr<HttpRequest> request_;
  bool succeeded_;
  long code_;
  std::vector<char> body_;
  std::string error_;
};

}  // namespace engine
