// The server's end of loopback connections. The client's networking runs in the background, so a test can play the
// server step by step on its own thread. Every call blocks, and throws on failure or after a generous time.
// It is all in this header because the benchmarks use it too.
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

namespace Testing {

class Socket {
public:
    explicit Socket(int opened) : descriptor(Checked(opened)) {
        SetOption(SOL_SOCKET, SO_RCVTIMEO, Patience);
        SetOption(SOL_SOCKET, SO_SNDTIMEO, Patience);
        SetOption(IPPROTO_TCP, TCP_NODELAY, 1);
    }
    Socket(Socket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    ~Socket() { Close(); }

    int Descriptor() const { return descriptor; }
    // For a listening socket: whether a connection waits.
    bool HasInput() const {
        pollfd watched{descriptor, POLLIN, 0};
        return poll(&watched, 1, 0) > 0;
    }

    void Send(std::string_view bytes) const {
        while (!bytes.empty()) bytes.remove_prefix(Checked(send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
    }
    // Fewer when the other end closes.
    std::string Receive(size_t count) const {
        std::string bytes(count, '\0');
        if (count > 0) bytes.resize(Checked(recv(descriptor, bytes.data(), count, MSG_WAITALL)));
        return bytes;
    }
    // Waits for the next byte.
    bool IsClosedByPeer() const {
        char byte = 0;
        const ssize_t count = recv(descriptor, &byte, 1, 0);
        return count == 0 || (count < 0 && errno == ECONNRESET);
    }

    // The head and the body.
    std::string ReceiveHttpRequest() const {
        std::string head;
        while (!head.ends_with("\r\n\r\n")) head += Receive(1).at(0);
        constexpr std::string_view LengthField = "Content-Length: ";
        const size_t field = head.find(LengthField);
        return field == std::string::npos ? head : head + Receive(std::stoul(head.substr(field + LengthField.size())));
    }
    // Further header lines may follow the status.
    void SendHttpHead(const std::string& status, size_t length) const {
        Send("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n");
    }

    void Close() {
        if (descriptor >= 0) close(std::exchange(descriptor, -1));
    }
    void Reset() {
        SetOption(SOL_SOCKET, SO_LINGER, linger{1, 0});
        Close();
    }

protected:
    template <class Result>
    static Result Checked(Result result) {
        if (result < 0) throw std::system_error(errno, std::generic_category(), "loopback");
        return result;
    }

private:
    static constexpr timeval Patience{60, 0};

    template <class T>
    void SetOption(int level, int name, T value) const {
        Checked(setsockopt(descriptor, level, name, &value, sizeof value));
    }

    int descriptor;
};

// Listens on a free port.
class Listener : public Socket {
public:
    explicit Listener(int family = AF_INET, int backlog = SOMAXCONN)
        : Socket(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)), family(family) {
        if (family == AF_INET) {
            address.v4 = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        } else {
            address.v6 = {.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback};
        }
        Checked(bind(Descriptor(), &address.any, size));
        Checked(listen(Descriptor(), backlog));
        Checked(getsockname(Descriptor(), &address.any, &size));
    }

    int Port() const { return ntohs(family == AF_INET ? address.v4.sin_port : address.v6.sin6_port); }
    std::string Url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(Port());
    }
    Socket Accept() const { return Socket(accept4(Descriptor(), nullptr, nullptr, SOCK_CLOEXEC)); }
    // The client's end of a new connection.
    Socket Connect() const {
        Socket client(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        Checked(connect(client.Descriptor(), &address.any, size));
        return client;
    }

private:
    int family;
    union {
        sockaddr_in6 v6;
        sockaddr_in v4;
        sockaddr any;
    } address{};
    socklen_t size = sizeof address;
};

// A frame of the game's TCP stream.
inline std::string Framed(std::string_view body) {
    const uint32_t length = htonl(static_cast<uint32_t>(body.size()));
    return std::string(reinterpret_cast<const char*>(&length), sizeof length).append(body);
}

}  // namespace Testing
