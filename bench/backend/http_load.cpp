// A small HTTPS load generator for the sample backend's benchmark: C keep-alive connections to a loopback address,
// each sending its share of N requests one after the other, timing every request. It stops after N requests or at
// the time limit, whichever comes first, and prints the request rate and latency percentiles (p99_later: the
// requests after the first of each connection, i.e. the keep-alive steady state without the handshake queue).
//
//   bench_http_load PORT CA_FILE AUTH METHOD PATH CONNECTIONS REQUESTS [TIME_LIMIT_S]
//
// Only 127.0.0.1 is ever connected to. The server certificate is verified against CA_FILE.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run
{
    int port = 0;
    std::string auth;
    std::string method;
    std::string path;
    int connections = 1;
    long requests = 0;
    Clock::time_point deadline;
    SSL_CTX* context = nullptr;
};

std::atomic<long> g_issued{0};
std::atomic<long> g_errors{0};
std::mutex g_samplesLock;
std::vector<double> g_samples;
std::vector<double> g_later; // p99_later: without the first request of each connection, which waits for the
                             // TLS handshakes of all the connections opened at the same moment

// One TLS connection to 127.0.0.1:port, certificate verified; nullptr on failure.
SSL* connectTls(const Run& run, int& socketOut)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return nullptr;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(run.port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return nullptr;
    }
    SSL* ssl = SSL_new(run.context);
    SSL_set_fd(ssl, fd);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), "127.0.0.1");
    if (SSL_connect(ssl) != 1) {
        SSL_free(ssl);
        ::close(fd);
        return nullptr;
    }
    socketOut = fd;
    return ssl;
}

// Reads one response; false when the connection failed. `keepAlive` false when the server closes it.
bool readResponse(SSL* ssl, std::string& buffer, bool& ok, bool& keepAlive)
{
    size_t headerEnd = std::string::npos;
    char chunk[16384];
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    std::string head = buffer.substr(0, headerEnd);
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ok = head.rfind("http/1.1 2", 0) == 0;
    keepAlive = head.find("connection: close") == std::string::npos;
    const size_t lengthAt = head.find("content-length:");
    if (lengthAt == std::string::npos)
        return false; // the backend always sends a length
    const size_t length = std::strtoul(head.c_str() + lengthAt + 15, nullptr, 10);
    const size_t total = headerEnd + 4 + length;
    while (buffer.size() < total) {
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    buffer.erase(0, total);
    return true;
}

void worker(const Run& run)
{
    const std::string request =
        run.method + " " + run.path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(run.port) +
        "\r\nAuthorization: " + run.auth + "\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n";
    std::vector<double> samples;
    std::vector<double> later; // the requests after the first of their connection
    bool firstOnConnection = true;
    SSL* ssl = nullptr;
    int fd = -1;
    std::string buffer;
    while (Clock::now() < run.deadline && g_issued.fetch_add(1) < run.requests) {
        if (!ssl) {
            buffer.clear();
            ssl = connectTls(run, fd);
            firstOnConnection = true;
            if (!ssl) {
                ++g_errors;
                continue;
            }
        }
        const auto started = Clock::now();
        bool ok = false;
        bool keepAlive = true;
        if (SSL_write(ssl, request.data(), static_cast<int>(request.size())) <= 0 ||
            !readResponse(ssl, buffer, ok, keepAlive)) {
            ++g_errors;
            keepAlive = false;
        } else {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            samples.push_back(ms);
            if (!firstOnConnection)
                later.push_back(ms);
            firstOnConnection = false;
            if (!ok)
                ++g_errors;
        }
        if (!keepAlive) {
            SSL_free(ssl);
            ::close(fd);
            ssl = nullptr;
        }
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
    }
    std::lock_guard<std::mutex> lock(g_samplesLock);
    g_samples.insert(g_samples.end(), samples.begin(), samples.end());
    g_later.insert(g_later.end(), later.begin(), later.end());
}

double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[at];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 8) {
        std::fprintf(stderr, "usage: %s PORT CA_FILE AUTH METHOD PATH CONNECTIONS REQUESTS [TIME_LIMIT_S]\n", argv[0]);
        return 2;
    }
    Run run;
    run.port = std::atoi(argv[1]);
    run.auth = argv[3];
    run.method = argv[4];
    run.path = argv[5];
    run.connections = std::clamp(std::atoi(argv[6]), 1, 256);
    run.requests = std::max(1L, std::atol(argv[7]));
    const int limit = argc > 8 ? std::max(1, std::atoi(argv[8])) : 60;
    if (run.port <= 0 || run.port > 65535 || run.path.empty() || run.path[0] != '/') {
        std::fprintf(stderr, "bad port or path\n");
        return 2;
    }
    run.context = SSL_CTX_new(TLS_client_method());
    if (!run.context || SSL_CTX_load_verify_locations(run.context, argv[2], nullptr) != 1) {
        std::fprintf(stderr, "cannot load the CA file %s\n", argv[2]);
        return 2;
    }
    SSL_CTX_set_verify(run.context, SSL_VERIFY_PEER, nullptr);

    const auto started = Clock::now();
    run.deadline = started + std::chrono::seconds(limit);
    std::vector<std::thread> threads;
    for (int i = 0; i < run.connections; ++i)
        threads.emplace_back(worker, std::cref(run));
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    std::sort(g_samples.begin(), g_samples.end());
    std::sort(g_later.begin(), g_later.end());
    std::printf("requests %zu errors %ld seconds %.3f rate %.1f p50 %.3f p90 %.3f p99 %.3f p99_later %.3f\n",
                g_samples.size(), g_errors.load(), seconds, static_cast<double>(g_samples.size()) / seconds,
                percentile(g_samples, 0.5), percentile(g_samples, 0.9), percentile(g_samples, 0.99),
                percentile(g_later, 0.99));
    SSL_CTX_free(run.context);
    return g_samples.empty() ? 1 : 0;
}
