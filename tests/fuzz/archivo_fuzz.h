#pragma once

// The library reads data files by path, so each input becomes a file: an
// anonymous one in memory, named by its /proc/self/fd path, which leaves
// nothing behind however the fuzzer ends.

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

class ArchivoFuzz {
public:
    ArchivoFuzz() : fd_(::memfd_create("quindelo-fuzz", MFD_CLOEXEC))
    {
        if (fd_ < 0)
            std::abort();
        ruta_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~ArchivoFuzz() { ::close(fd_); }
    ArchivoFuzz(const ArchivoFuzz &) = delete;
    ArchivoFuzz &operator=(const ArchivoFuzz &) = delete;

    const std::string &ruta() const { return ruta_; }

    // The file holds `delante` and then `bytes`.
    void escribir(std::string_view bytes, std::string_view delante = {}) const
    {
        if (::ftruncate(fd_, 0) != 0)
            std::abort();
        off_t en = 0;
        for (std::string_view parte : {delante, bytes}) {
            while (!parte.empty()) {
                const ssize_t n = ::pwrite(fd_, parte.data(), parte.size(), en);
                if (n <= 0)
                    std::abort();
                parte.remove_prefix(static_cast<std::size_t>(n));
                en += n;
            }
        }
    }

private:
    int fd_;
    std::string ruta_;
};
