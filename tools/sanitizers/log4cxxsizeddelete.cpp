// Linked into the programs of an AddressSanitizer build only (QV_SANITIZE=address,...).
//
// log4cxx 1.0 (Debian 12) deletes its rolling policy's private data through a pointer to a smaller base type when a
// RollingFileAppender is destroyed (LogManager::shutdown): 96 bytes are allocated, 88 handed to the sized delete.
// AddressSanitizer reports that as new-delete-type-mismatch, a report that lies wholly inside the library and that
// no suppression file can name. This sized delete hands the library's own calls to the unsized delete (which still
// checks everything but the size) and every other call, ours included, to the sanitizer's sized delete unchanged.
//
// The library's code ranges are found once, when the program starts, so that a delete never takes the dynamic
// loader's lock: asking the loader on every delete (dladdr) deadlocked threads that ended while another thread held
// that lock in dlclose.
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using UnsizedDelete = void (*)(void *) noexcept;
using SizedDelete = void (*)(void *, std::size_t) noexcept;

struct CodeRange
{
    std::uintptr_t begin;
    std::uintptr_t end;
};

constexpr int kMaxRanges = 8;
CodeRange g_log4cxxCode[kMaxRanges];
int g_log4cxxRanges = 0;
UnsizedDelete g_nextUnsized = nullptr;
SizedDelete g_nextSized = nullptr;

int findLog4cxx(dl_phdr_info *info, std::size_t, void *)
{
    const char *slash = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
    const char *name = slash ? slash + 1 : info->dlpi_name;
    if (!name || std::strncmp(name, "liblog4cxx.so", 13) != 0)
        return 0;
    for (int i = 0; i < info->dlpi_phnum && g_log4cxxRanges < kMaxRanges; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X)) {
            const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
            g_log4cxxCode[g_log4cxxRanges++] = {begin, begin + segment.p_memsz};
        }
    }
    return 1;
}

// Runs before the program's own static objects: the log library is among the libraries loaded with the program.
__attribute__((constructor(101))) void findLog4cxxCode()
{
    g_nextUnsized = reinterpret_cast<UnsizedDelete>(dlsym(RTLD_NEXT, "_ZdlPv"));
    g_nextSized = reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, "_ZdlPvm"));
    dl_iterate_phdr(&findLog4cxx, nullptr);
}

bool calledFromLog4cxx(const void *returnAddress)
{
    const auto address = reinterpret_cast<std::uintptr_t>(returnAddress);
    for (int i = 0; i < g_log4cxxRanges; ++i) {
        if (address >= g_log4cxxCode[i].begin && address < g_log4cxxCode[i].end)
            return true;
    }
    return false;
}

} // namespace

// The next definitions after the program's own are the sanitizer runtime's, loaded before every other library.
void operator delete(void *p) noexcept
{
    if (!g_nextUnsized)
        g_nextUnsized = reinterpret_cast<UnsizedDelete>(dlsym(RTLD_NEXT, "_ZdlPv"));
    if (!g_nextUnsized)
        std::abort();
    g_nextUnsized(p);
}

void operator delete(void *p, std::size_t size) noexcept
{
    if (!g_nextSized)
        g_nextSized = reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, "_ZdlPvm"));
    if (!g_nextSized || calledFromLog4cxx(__builtin_return_address(0))) {
        ::operator delete(p);
        return;
    }
    g_nextSized(p, size);
}
