#pragma once
// A small HTTP/1.1 server on 127.0.0.1 with a random port, for tests that need a real peer. Each
// path has an answer the test sets (or a handler computes); every request is counted per path and
// logged in arrival order. Connections close after one answer, so each request is a connection of
// its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct Answer {
  Answer() = default;
  Answer(int status_, std::string body_) : status(status_), body(std::move(body_)) {}

  int status = 200;
  std::string body;
  bool hang = false;            // read the request, never answer
  bool cutAnnounced = false;    // announce the whole length, send half, close
  bool cutUnannounced = false;  // no length, send half, close: looks complete
  bool noLength = false;        // whole body without a length, ended by the close
  std::string location;         // a Location header (redirects)
};

// Reads the request and never answers.
inline Answer HangingAnswer() {
  Answer a;
  a.hang = true;
  return a;
}

class HttpServer {
 public:
  // Computes answers for paths that have none set (dynamic routes); nullopt gives a 404.
  using Handler = std::function<std::optional<Answer>(const std::string& path)>;

  HttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ok_ = listen_ >= 0 && ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
          ::listen(listen_, 64) == 0;
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~HttpServer() {
    stop_ = true;
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    acceptor_.join();
    std::vector<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      workers.swap(workers_);
    }
    for (std::thread& t : workers) t.join();
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool Ok() const { return ok_; }
  int Port() const { return port_; }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The answer for path from now on.
  void Set(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = {std::move(answer)};
  }
  // Answers given one after another; the last one repeats.
  void SetSequence(const std::string& path, std::vector<Answer> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::deque<Answer>(answers.begin(), answers.end());
  }
  void SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
  }

  int Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }
  int Total() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(log_.size());
  }
  // Paths in the order their requests arrived.
  std::vector<std::string> Log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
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
      std::lock_guard<std::mutex> lock(mutex_);
      workers_.emplace_back([this, fd] {
        Serve(fd);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
      });
    }
  }

  Answer Lookup(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[path];
    log_.push_back(path);
    if (auto it = answers_.find(path); it != answers_.end() && !it->second.empty()) {
      Answer answer = it->second.front();
      if (it->second.size() > 1) it->second.pop_front();
      return answer;
    }
    if (handler_) {
      if (std::optional<Answer> answer = handler_(path)) return *answer;
    }
    return Answer{404, "not found"};
  }

  void Serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(fd)) return;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    size_t start = request.find(' ') + 1;
    Answer answer = Lookup(request.substr(start, request.find(' ', start) - start));
    if (answer.hang) {
      // Held open until the client gives up (or the server stops).
      while (WaitReadable(fd)) {
        if (::recv(fd, buf, sizeof buf, 0) <= 0) break;
      }
      return;
    }
    std::string body = answer.body;
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nConnection: close\r\n";
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    if (answer.cutUnannounced) {
      body.resize(body.size() / 2);
    } else if (!answer.noLength) {
      head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
      if (answer.cutAnnounced) body.resize(body.size() / 2);
    }
    const std::string out = head + "\r\n" + body;
    size_t sent = 0;
    while (sent < out.size()) {
      ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::map<std::string, std::deque<Answer>> answers_;
  std::map<std::string, int> counts_;
  std::vector<std::string> log_;
  Handler handler_;
};

}  // namespace testsupport
