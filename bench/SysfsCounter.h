#pragma once
// A link's byte counter in sysfs, kept open and read again from its start: what both counter
// loops do at each wake-up.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace nubo::bench {

inline int OpenCounter(const std::string& link, const char* name) {
    const std::string path = "/sys/class/net/" + link + "/statistics/" + name;
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

inline unsigned long long ReadCounter(int fd) {
    char buf[32];
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    buf[n > 0 ? n : 0] = '\0';
    return std::strtoull(buf, nullptr, 10);
}

}  // namespace nubo::bench
