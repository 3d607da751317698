// nubo-traffic IFNAME LOCAL PEER BYTES_PER_SECOND SECONDS
// Makes a point-to-point TUN link LOCAL <-> PEER in the current network namespace and carries
// UDP traffic over it in both directions at about BYTES_PER_SECOND each way for SECONDS. Prints
// "ready" once the link is up, and at the end the kernel's counters of the link; then it ends,
// and the link goes with it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr std::uint16_t kPort = 9999;

int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// An IPv4 UDP packet of `total` bytes from `from` to `to`.
std::vector<std::uint8_t> Packet(in_addr from, in_addr to, std::size_t total) {
    std::vector<std::uint8_t> p(total, 0x42);
    p[0] = 0x45;
    p[1] = 0;
    p[2] = static_cast<std::uint8_t>(total >> 8);
    p[3] = static_cast<std::uint8_t>(total);
    p[4] = p[5] = 0;
    p[6] = 0x40;  // do not fragment
    p[7] = 0;
    p[8] = 64;
    p[9] = 17;  // UDP
    p[10] = p[11] = 0;
    std::memcpy(&p[12], &from, 4);
    std::memcpy(&p[16], &to, 4);
    const std::uint16_t sum = Checksum(p.data(), 20);
    p[10] = static_cast<std::uint8_t>(sum >> 8);
    p[11] = static_cast<std::uint8_t>(sum);
    const std::size_t udp = total - 20;
    p[20] = static_cast<std::uint8_t>(kPort >> 8);
    p[21] = static_cast<std::uint8_t>(kPort);
    p[22] = static_cast<std::uint8_t>(kPort >> 8);
    p[23] = static_cast<std::uint8_t>(kPort);
    p[24] = static_cast<std::uint8_t>(udp >> 8);
    p[25] = static_cast<std::uint8_t>(udp);
    p[26] = p[27] = 0;  // no UDP checksum
    return p;
}

std::string ReadCounter(const std::string& name, const char* counter) {
    std::ifstream in("/sys/class/net/" + name + "/statistics/" + counter);
    std::string value;
    in >> value;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: nubo-traffic IFNAME LOCAL PEER BYTES_PER_SECOND SECONDS\n");
        return 2;
    }
    const std::string name = argv[1];
    in_addr local{};
    in_addr peer{};
    if (inet_pton(AF_INET, argv[2], &local) != 1 || inet_pton(AF_INET, argv[3], &peer) != 1) return 2;
    const long rate = std::atol(argv[4]);
    const long seconds = std::atol(argv[5]);
    if (rate < 2800 || seconds < 1 || name.size() >= IFNAMSIZ) return 2;

    // No IPv6 chatter on the new link: the counters carry only our traffic.
    if (std::FILE* f = std::fopen("/proc/sys/net/ipv6/conf/default/disable_ipv6", "w")) {
        std::fputs("1", f);
        std::fclose(f);
    }
    const int tun = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (tun < 0) {
        std::perror("nubo-traffic: /dev/net/tun");
        return 1;
    }
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (ioctl(tun, TUNSETIFF, &request) != 0) {
        std::perror("nubo-traffic: TUNSETIFF");
        return 1;
    }
    fcntl(tun, F_SETFL, O_NONBLOCK);
    if (Run({"ip", "addr", "add", argv[2], "peer", std::string(argv[3]) + "/32", "dev", name}) != 0 ||
        Run({"ip", "link", "set", name, "up"}) != 0) {
        std::fprintf(stderr, "nubo-traffic: cannot configure %s\n", name.c_str());
        return 1;
    }
    // The receiving end of the injected packets, so that the kernel answers nothing.
    const int sink = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(kPort);
    bound.sin_addr = local;
    if (sink < 0 || bind(sink, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0) {
        std::perror("nubo-traffic: bind");
        return 1;
    }
    const int sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(kPort);
    target.sin_addr = peer;
    std::printf("ready\n");
    std::fflush(stdout);

    // 100 packets a second each way.
    const std::size_t total = static_cast<std::size_t>(rate / 100);
    const std::vector<std::uint8_t> inbound = Packet(peer, local, total);
    const std::vector<char> payload(total - 28, 'x');
    std::vector<std::uint8_t> buffer(65536);
    const auto drain = [&] {
        while (read(tun, buffer.data(), buffer.size()) > 0) {
        }
        while (recv(sink, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0) {
        }
    };
    auto next = std::chrono::steady_clock::now();
    const auto end = next + std::chrono::seconds(seconds);
    while (next < end) {
        sendto(sender, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
        if (write(tun, inbound.data(), inbound.size()) < 0) std::perror("nubo-traffic: write");
        drain();
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
    }
    for (int i = 0; i < 200; ++i) {
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("rx_bytes %s\ntx_bytes %s\n", ReadCounter(name, "rx_bytes").c_str(),
                ReadCounter(name, "tx_bytes").c_str());
    std::fflush(stdout);
    close(sender);
    close(sink);
    close(tun);
    return 0;
}
