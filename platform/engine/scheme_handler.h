// Custom URL schemes: a factory the engine asks for one handler per request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ostrel {

struct ResourceResponse {
  int status = 0;
  std::string mimeType;
  // Byte count of the body, or -1 when unknown.
  std::int64_t length = -1;
  std::string redirectUrl;
};

// One request. The engine calls ProcessRequest, then GetResponseHeaders,
// then ReadResponse until it answers false; possibly on a worker thread.
class ResourceHandler {
 public:
  virtual ~ResourceHandler() = default;
  // True when the request will be answered; false declines it.
  virtual bool ProcessRequest(const std::string& url) = 0;
  virtual void GetResponseHeaders(ResourceResponse& response) = 0;
  // Copies up to `bytesToRead` bytes into `buffer`; false at the end.
  virtual bool ReadResponse(char* buffer, std::size_t bytesToRead, std::size_t& bytesRead) = 0;
  virtual void Cancel() {}
  // Whether a document of `origin` (the request's Origin: "scheme://host",
  // with a port when it has one, or "null") may read the response it asked
  // for across origins. Asked after ProcessRequest, only for requests that
  // name an origin; a script or style sheet that a page merely includes
  // names none.
  virtual bool AllowsCrossOriginRead(const std::string& origin) {
    (void)origin;
    return false;
  }
};

class SchemeHandlerFactory {
 public:
  virtual ~SchemeHandlerFactory() = default;
  virtual std::shared_ptr<ResourceHandler> Create(const std::string& scheme, const std::string& url) = 0;
};

}  // namespace ostrel
