#include "core/shell/SharedLibrary.h"

#include <dlfcn.h>

namespace tovme {

namespace {

std::string loaderError(const char* fallback) {
    const char* text = ::dlerror();
    return text ? text : fallback;
}

}  // namespace

SharedLibrary::SharedLibrary(const char* soname) {
    // Local: its symbols stay out of the way of anything loaded later.
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) reason_ = loaderError(soname);
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    ::dlerror();  // an earlier error dropped: the text read below is this lookup's
    void* address = ::dlsym(handle_, name);
    if (!address && reason_.empty()) reason_ = loaderError(name);
    return address;
}

}  // namespace tovme
