#pragma once
// The shared test server with the fixed routes the web tests use:
//   /hello            200 "hello world"
//   /status/N         status N, body "status N"
//   /big/N            200, N bytes with Content-Length
//   /stream/N         200, N bytes without a length (ends by closing)
//   /hang             accepts, reads the request, never answers
//   /redirect/PATH    302 to /PATH on this server
//   /redirect-to?URL  302 to URL
#include <optional>
#include <string>
#include <utility>

#include "tests/support/HttpServer.h"

namespace testutil {

class TestServer : public testsupport::HttpServer {
 public:
  TestServer() { SetHandler(Route); }

  using HttpServer::Requests;
  int Requests() const { return Total(); }

 private:
  static testsupport::Answer Make(int status, std::string body) {
    testsupport::Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
  }

  static std::optional<testsupport::Answer> Route(const std::string& path) {
    using testsupport::Answer;
    auto number = [&](const std::string& prefix) { return std::stoul(path.substr(prefix.size())); };
    auto starts = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    if (path == "/hello") return Make(200, "hello world");
    if (starts("/status/")) return Make(static_cast<int>(number("/status/")), "status " + path.substr(8));
    if (starts("/big/")) return Make(200, std::string(number("/big/"), 'b'));
    if (starts("/stream/")) {
      Answer a = Make(200, std::string(number("/stream/"), 's'));
      a.noLength = true;
      return a;
    }
    if (path == "/hang") {
      Answer a;
      a.hang = true;
      return a;
    }
    if (starts("/redirect/") || starts("/redirect-to?")) {
      Answer a = Make(302, "");
      a.location = starts("/redirect/") ? "/" + path.substr(10) : path.substr(13);
      return a;
    }
    return std::nullopt;
  }
};

}  // namespace testutil
