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
};

class SchemeHandlerFactory {
 public:
  virtual ~SchemeHandlerFactory() = default;
  virtual std::shared_ptr<ResourceHandler> Create(const std::string& scheme, const std::string& url) = 0;
};

}  // namespace ostrel
