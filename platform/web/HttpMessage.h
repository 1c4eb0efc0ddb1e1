// What goes to a server and what comes back, as plain values that can cross threads.
#pragma once

#include <cstdint>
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
};

struct HttpResponse {
    static constexpr int Ok = 200, PartialContent = 206, FirstErrorStatus = 400;

    int status = 0;
    std::string error;  // Empty on success.
    std::vector<uint8_t> body;
};

}  // namespace Orvid
