// What goes to a server and what comes back, as plain values that can cross threads.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvid {

// Headers or form fields, in their order.
using NamedTexts = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    NamedTexts headers;
    std::optional<std::string> body;  // With a body it is a POST, without one a GET.
    // Where the body of the answer goes as it arrives. Empty for memory, where it may have at most `bodyLimit` bytes.
    std::string bodyFile;
    int64_t bodyLimit = std::numeric_limits<int64_t>::max();
};

struct HttpResponse {
    static constexpr int Ok = 200, PartialContent = 206, FirstErrorStatus = 400;

    int status = 0;
    std::string error;         // Empty on success.
    bool isOverLimit = false;  // The body was larger than the request allowed.
    std::vector<uint8_t> body;
};

}  // namespace Orvid
