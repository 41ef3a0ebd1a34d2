#pragma once

#include <string>

namespace engine {

// Whether the requests handed to the HTTP client leave the process. A platform that must not
// reach the services a game addresses (a desktop run of a phone game) withholds them: each is
// still traced and retained as a sent one, and completes between frames as failed with
// `withheld_error` as its error text, so the game sees an ordinary failure and nothing is
// resolved or connected.
struct HttpDelivery {
  bool send = true;
  std::string withheld_error = "not sent";
};

}  // namespace engine
