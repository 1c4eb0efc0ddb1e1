/*
 * Creates the certificates and the configuration in the given folder, then forks and turns the
 * child into nginx. The four listeners choose free ports when they are constructed, the
 * configuration names those ports, and the child inherits the open sockets. The destructor ends
 * the process and waits for it, so the folder has to outlive this object.
 */
#include "tests/support/Nginx.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/base/Error.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

// The trusted server's certificate comes from an intermediate authority, which the server has to send along.
constexpr std::string_view MakeCertificates = R"(
    certify() {
        name=$1; shift
        openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=$name \
            -keyout $name.key -out $name.pem "$@"
    }
    certify authority &&
    certify middle -CA authority.pem -CAkey authority.key &&
    certify trusted -CA middle.pem -CAkey middle.key -addext subjectAltName=IP:127.0.0.1,DNS:localhost &&
    cat middle.pem >> trusted.pem &&
    certify wrongName -CA authority.pem -CAkey authority.key -addext subjectAltName=DNS:elsewhere.test &&
    certify selfSigned -addext subjectAltName=IP:127.0.0.1)";

// A format string: doubled braces come out single, and the four gaps take the plain port and the
// three TLS servers. "daemon off" keeps nginx in the forked process, so `process` stays the one to
// signal and wait for.
constexpr std::string_view Configuration = R"(
    daemon off; pid nginx.pid;
    user root;  # Ignored unless it is started as root, when its worker would lose access to the folder.
    events {{}}
    http {{
        access_log off; root www;
        client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp; uwsgi_temp_path temp; scgi_temp_path temp;
        server {{ listen 127.0.0.1:{}; }}
        {} {} {}
    }})";

// The name picks the files that `certify` made: "trusted" gives trusted.pem and trusted.key.
std::string TlsServer(const Listener& listener, std::string_view name) {
    return fmt::format("server {{ listen 127.0.0.1:{0} ssl; ssl_certificate {1}.pem; ssl_certificate_key {1}.key; }}",
                       listener.Port(), name);
}

}  // namespace

Nginx::Nginx(const TemporaryFolder& folder) : authority(folder / "authority.pem") {
    // The certificates are made under relative names, hence the cd. Joining stderr to the output
    // puts the messages of openssl into the exception.
    const ShellResult made = Shell(fmt::format("cd {} && ({}) 2>&1", folder.Path(), MakeCertificates));
    if (made.status != 0) throw Orvid::Error("cannot make certificates: {}", made.output);
    const std::string file =
        folder.Write("nginx.conf", fmt::format(Configuration, plain.Port(), TlsServer(trusted, "trusted"),
                                               TlsServer(wrongName, "wrongName"), TlsServer(selfSigned, "selfSigned")));

    // It inherits the listening sockets, so no port can be taken meanwhile and there is no start to wait for.
    const std::array listeners = {&plain, &trusted, &wrongName, &selfSigned};
    // nginx takes over the descriptors listed in this variable, each followed by a semicolon: 5,
    // 6, 7 and 8 give "NGINX=5;6;7;8;".
    std::string inherited = "NGINX=";
    for (const Listener* listener : listeners) inherited += fmt::format("{};", listener->Descriptor());
    const char* environment[] = {inherited.c_str(), nullptr};

    process = fork();
    if (process < 0) throw Orvid::Error("cannot start nginx");
    if (process == 0) {
        // Stops nginx if the test dies without running the destructor. The signal follows the
        // thread that forked, so that thread must live as long as this object.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The sockets were opened with SOCK_CLOEXEC and would close at exec. Clearing the flag in
        // the child leaves the parent's descriptors as they were.
        for (const Listener* listener : listeners) fcntl(listener->Descriptor(), F_SETFD, 0);
        execle("/usr/sbin/nginx", "nginx", "-p", folder.Path().c_str(), "-c", file.c_str(), "-e", "nginx.log", nullptr,
               environment);
        // Reached only when exec fails; _exit skips the exit handlers copied from the parent.
        _exit(1);
    }
    // Leaves nginx as the sole holder of the sockets. Port() and Url() still work, as they read
    // the stored address.
    for (Listener* listener : listeners) listener->Close();
}

Nginx::~Nginx() {
    kill(process, SIGTERM);
    waitpid(process, nullptr, 0);
}

}  // namespace Testing
