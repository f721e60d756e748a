// The binder behind the stubs make-lazy-stubs.sh writes: the program's sound
// library, with the audio libraries it needs, is loaded on the first call into
// it (the first chime or alarm) instead of at every start of the program.
#include <QtGlobal>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
extern void* tavrin_lazy_slots[];
extern const unsigned tavrin_lazy_count;
extern const unsigned tavrin_lazy_name_offsets[];
extern const char tavrin_lazy_names[];
extern const char tavrin_lazy_libraries[]; // SONAMEs, each ending in a 0 byte, then a 0 byte

// Called by a stub's first call with the stub's number; returns the function.
__attribute__((visibility("hidden"))) void* tavrin_lazy_bind(long index);
}

namespace {

// Beside the program (a build tree), in the installed library folder, then
// wherever the dynamic loader looks.
void* openLibrary(const char* name)
{
    char self[PATH_MAX];
    if (realpath("/proc/self/exe", self)) {
        std::string folder(self);
        folder.erase(folder.rfind('/') + 1);
        for (const std::string& candidate : {folder + name, folder + TAVRIN_BINDIR_TO_LIBDIR "/" + name}) {
            if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
                return handle;
        }
    }
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

} // namespace

void* tavrin_lazy_bind(long index)
{
    static std::mutex mutex;
    static std::vector<void*> handles;
    const std::lock_guard<std::mutex> lock(mutex);
    if (handles.empty()) {
        for (const char* name = tavrin_lazy_libraries; *name; name += std::strlen(name) + 1) {
            void* handle = openLibrary(name);
            if (!handle)
                qFatal("TavrinCal: the library %s could not be loaded: %s", name, dlerror());
            handles.push_back(handle);
        }
    }
    const char* symbol = tavrin_lazy_names + tavrin_lazy_name_offsets[index];
    for (void* handle : handles) {
        if (void* function = dlsym(handle, symbol)) {
            tavrin_lazy_slots[index] = function;
            return function;
        }
    }
    qFatal("TavrinCal: %s is missing from the sound library", symbol);
    return nullptr;
}
