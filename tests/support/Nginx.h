// A real web server on loopback, which serves the files below "www" of a folder. It lives as long as this object.
#pragma once

#include "tests/support/Loopback.h"
#include "tests/support/Paths.h"

namespace Testing {

class Nginx {
public:
    explicit Nginx(const TemporaryFolder& folder);
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;
    ~Nginx();

    Listener plain;
    // These three speak TLS. The authority has signed for the first and, under another name, for the second.
    Listener trusted, wrongName, selfSigned;
    // The file of the authority's certificate.
    std::string authority;

private:
    pid_t process;
};

}  // namespace Testing
