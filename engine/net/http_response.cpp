/*
 * Takes the body and error text by move, so only the request is shared, through a retained
 * reference.
 */
#include "engine/net/http_response.h"

#include <utility>

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, bool succeeded, long code, std::vector<char> body,
                           std::string error)
    : request_(request),
      succeeded_(succeeded),
      code_(code),
      body_(std::move(body)),
      error_(std::move(error)) {}

}  // namespace engine
