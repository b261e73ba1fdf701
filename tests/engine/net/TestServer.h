#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 with a random port, one thread per connection.
// Routes:
//   /hello            200 "hello world"
//   /status/N         status N, body "status N"
//   /big/N            200, N bytes with Content-Length
//   /stream/N         200, N bytes without a length (ends by closing)
//   /hang             accepts, reads the request, never answers
//   /redirect/PATH    302 to /PATH on this server
//   /redirect-to?URL  302 to URL
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testutil {

class TestServer {
 public:
  TestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~TestServer() {
    stop_ = true;
    char c = 1;
    [[maybe_unused]] ssize_t woke = ::write(wake_[1], &c, 1);
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (std::thread& t : workers_) t.join();
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }

 private:
  // Waits for the socket or the stop signal; false on stop.
  bool WaitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (!stop_) {
      if (::poll(fds, 2, 100) > 0) return !(fds[1].revents & POLLIN) && !stop_;
    }
    return false;
  }

  void Accept() {
    while (WaitReadable(listen_)) {
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, fd] {
        Serve(fd);
        ::close(fd);
      });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(fd)) return;
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    ++requests_;
    size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    auto number = [&](const std::string& prefix) { return std::stoul(path.substr(prefix.size())); };

    if (path == "/hello") {
      Reply(fd, 200, "hello world");
    } else if (path.rfind("/status/", 0) == 0) {
      Reply(fd, static_cast<int>(number("/status/")), "status " + path.substr(8));
    } else if (path.rfind("/big/", 0) == 0) {
      Reply(fd, 200, std::string(number("/big/"), 'b'));
    } else if (path.rfind("/stream/", 0) == 0) {
      Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(number("/stream/"), 's'));
    } else if (path == "/hang") {
      while (WaitReadable(fd)) {
        if (::read(fd, buffer, sizeof buffer) <= 0) return;
      }
    } else if (path.rfind("/redirect/", 0) == 0) {
      Redirect(fd, "/" + path.substr(10));
    } else if (path.rfind("/redirect-to?", 0) == 0) {
      Redirect(fd, path.substr(13));
    } else {
      Reply(fd, 404, "not found");
    }
  }

  void Reply(int fd, int status, const std::string& body) {
    Send(fd, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
  }

  void Redirect(int fd, const std::string& location) {
    Send(fd, "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }

  static void Send(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace testutil
