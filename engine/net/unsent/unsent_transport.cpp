#include <utility>

#include "engine/net/http_transport.h"

namespace engine {
namespace {

// A build without a way to the network: every request fails at once, saying so, and the
// game sees an ordinary failure.
class UnsentTransport : public HttpTransport {
 public:
  explicit UnsentTransport(Finish finish) : finish_(std::move(finish)) {}

  void start(std::unique_ptr<HttpTransfer> transfer) override {
    transfer->error = "not sent: this build has no HTTP back end";
    finish_(std::move(transfer));
  }

 private:
  Finish finish_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finish finish) {
  return std::make_unique<UnsentTransport>(std::move(finish));
}

}  // namespace engine
