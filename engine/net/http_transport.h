#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// One request as a transport sees it: copies of what the transfer needs, and its outcome.
struct HttpTransfer {
  // Retained by the client for as long as the transfer lives; a transport never touches it
  // (it may run on another thread, and requests are counted on the render thread only).
  HttpRequest* request = nullptr;
  std::string url;
  bool post = false;
  std::vector<char> data;
  std::vector<std::string> headers;
  int connect_seconds = 0;
  int total_seconds = 0;
  size_t max_body = 0;

  // The outcome. An answer is any whole answer of the server, whatever its status; a body
  // beyond max_body is none, and leaves the body empty.
  bool answered = false;
  long status = 0;
  std::vector<char> body;
  std::string error;  // why there is no answer
};

// How a build's HTTP requests reach the network: one back end per build (libcurl on a worker
// thread natively, the browser's fetch in a page, or none), behind the client that keeps the
// requests, traces them and runs their completions on the render thread.
class HttpTransport {
 public:
  // Takes a transfer back when it has ended; from any thread the transport runs on.
  using Finish = std::function<void(std::unique_ptr<HttpTransfer>)>;

  // Every transfer handed to start comes back through `finish` exactly once: when it ends, or
  // at the latest in the transport's destructor (aborted), which never waits on the network
  // for long.
  virtual ~HttpTransport() = default;
  // Render thread only.
  virtual void start(std::unique_ptr<HttpTransfer> transfer) = 0;
};

// The build's transport.
std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finish finish);

}  // namespace engine
