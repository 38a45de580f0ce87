// The floors the whole-process benchmarks compare with, as small as a
// program that does the job can be:
//   velquin-floor read FILE      maps the file and reads every byte once
//                                (counts its lines), as showing a registry
//                                file must read it;
//   velquin-floor replace FILE   replaces the file durably with its own
//                                bytes: a temporary beside it written and
//                                flushed, renamed over it, the folder
//                                flushed, as saving must do at the least.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fail(const char* what, const std::string& path)
{
    std::fprintf(stderr, "velquin-floor: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "read") != 0 && std::strcmp(argv[1], "replace") != 0)) {
        std::fprintf(stderr, "usage: velquin-floor read|replace FILE\n");
        return 2;
    }
    const std::string path = argv[2];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail("open", path);
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        return fail("stat", path);
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    if (mapped == MAP_FAILED)
        return fail("mmap", path);
    const char* const bytes = static_cast<const char*>(mapped);

    if (std::strcmp(argv[1], "read") == 0) {
        std::size_t lines = 0;
        for (const char* p = bytes; p && p < bytes + size; ++lines) {
            p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(bytes + size - p)));
            if (p)
                ++p;
        }
        std::printf("%zu\n", lines);
        return 0;
    }

    const std::string temp = path + ".floor-tmp";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        return fail("create", temp);
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(out, bytes + done, size - done);
        if (wrote < 0)
            return fail("write", temp);
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(out) != 0 || ::close(out) != 0)
        return fail("flush", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("rename", temp);
    const std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}
