/*
 * Finds effect modules as shared libraries in a folder, loads them and passes the caller's buffer
 * and setting calls to one of them. Loading runs from the folder scan through a file check and
 * dlopen to the library's init routine, which fills in a descriptor; a descriptor whose init
 * succeeds goes to the front of one process-wide list. Creating an instance picks a descriptor
 * from that list and ties the two together, and the forwarding calls reach the module through that
 * tie. So modules are loaded first, then instances are created and used, and instances are
 * destroyed before the modules are unloaded.
 */
#include "base/msocvmanager.h"

#include "base/zvlog.h"

#include <algorithm>
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fnmatch.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const kDomain = "ocv";
// Owns the descriptors of the registered modules; null until a load succeeds and again after
// ms_ocv_uninit_modules.
zv_list *g_modules = nullptr;

void logMessage(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void logMessage(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(kDomain, ZV_LOG_MESSAGE, fmt, args);
    va_end(args);
}

void logLevel(int level, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void logLevel(int level, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(kDomain, level, fmt, args);
    va_end(args);
}

void moduleMessage(const char *fmt, va_list args)
{
    // The null domain leaves the domain column out, so a module's lines carry no "ocv" tag as the
    // manager's own do.
    zv_log_dispatch(nullptr, ZV_LOG_MESSAGE, fmt, args);
}

void moduleWarning(const char *fmt, va_list args)
{
    zv_log_dispatch(nullptr, ZV_LOG_WARNING, fmt, args);
}

void moduleError(const char *fmt, va_list args)
{
    zv_log_dispatch(nullptr, ZV_LOG_ERROR, fmt, args);
}

void moduleFatal(const char *fmt, va_list args)
{
    // Does not return: zv_log_dispatch ends the whole worker with code 3 after a fatal line.
    zv_log_dispatch(nullptr, ZV_LOG_FATAL, fmt, args);
}

void copyText(char *dst, size_t size, const char *src)
{
    // A longer text is cut to size - 1 characters and still terminated; null becomes an empty
    // text.
    snprintf(dst, size, "%s", src ? src : "");
}

// Module code runs inside the worker: only a regular file that no other user can change is loaded.
bool safeModuleFile(const std::string &path)
{
    struct stat st;
    // lstat looks at a symbolic link itself instead of its target, so a linked module is refused
    // even when the target would pass.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Mode 0755 passes and 0775 fails on the group write bit; the owner must be root or the
    // worker's effective user.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && (st.st_uid == geteuid() || st.st_uid == 0);
}

} // namespace

MSOcvLogHandlers ms_ocv_log_handlers()
{
    MSOcvLogHandlers handlers;
    handlers.debug = nullptr;
    handlers.message = moduleMessage;
    handlers.warning = moduleWarning;
    handlers.error = moduleError;
    handlers.fatal = moduleFatal;
    return handlers;
}

int ms_ocv_entry_name(const char *file_name, char *out, size_t len)
{
    if (!file_name || !out || len == 0)
        return -1;
    std::string stem(file_name);
    // The first dash ends the stem, so "ocvblur-2.so" and "ocvblur.so" both give "ocvblur_init".
    // Without a dash the last three characters are dropped unchecked; the loader's pattern has
    // already matched ".so".
    size_t dash = stem.find('-');
    if (dash != std::string::npos)
        stem.resize(dash);
    else if (stem.size() >= 3)
        stem.resize(stem.size() - 3);
    else
        stem.clear();
    int n = snprintf(out, len, "%s_init", stem.c_str());
    // snprintf returns the length it needed without the terminator, so n equal to len already
    // means a cut name.
    return (n > 0 && static_cast<size_t>(n) < len) ? 0 : -1;
}

int ms_ocv_init_modules(const char *folder)
{
    static const char *const fn = "ms_ocv_init_modules";
    char dir[1024];
    if (folder && *folder) {
        copyText(dir, sizeof dir, folder);
    } else {
        char path[PATH_MAX + 1];
        // readlink adds no terminator; reading one byte less than the buffer holds keeps room for
        // it.
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        path[n > 0 ? n : 0] = '\0';
        logMessage("%s: current module path: %s", fn, path);
        // The slash is kept so that the dot added below completes the folder: "/opt/app/worker"
        // becomes "/opt/app/" and then "/opt/app/.".
        char *slash = strrchr(path, '/');
        if (slash)
            slash[1] = '\0';
        else
            path[0] = '\0';
        logMessage("%s: current module path: %s", fn, path);
        int written = snprintf(dir, sizeof dir, "%s.", path);
        if (written < 0 || static_cast<size_t>(written) >= sizeof dir) {
            // A cut path would name another folder: load nothing rather than modules from the wrong place.
            logMessage("%s: module path too long: %s", fn, path);
            return 0;
        }
        // This check only chooses the log line; a missing folder is still handed on and fails in
        // ms_ocv_load_modules.
        struct stat st;
        if (stat(dir, &st) == 0 && S_ISDIR(st.st_mode))
            logMessage("%s: %s exsit.", fn, dir);
        else
            logMessage("%s: %s not exsit!", fn, dir);
        logMessage("%s: modules dir=%s", fn, dir);
    }
    logMessage("%s: Loading ms plugins from [%s]", fn, dir);
    int result = ms_ocv_load_modules(dir);
    return result > 0 ? 1 : 0;
}

// Returns 0 once at least one module is registered, -1 when no init routine was reached, else the
// code of the last init that failed. A second call adds to the list instead of replacing it;
// dlopen counts references, so each descriptor still pairs with one dlclose.
int ms_ocv_load_modules(const char *folder)
{
    static const char *const fn = "ms_ocv_load_modules";
    logMessage("%s: dir: %s", fn, folder ? folder : "NULL");
    if (!folder || !*folder) {
        logLevel(ZV_LOG_ERROR, "%s: error dir: %s", fn, folder ? folder : "NULL");
        return -1;
    }
    char pattern[1024];
    snprintf(pattern, sizeof pattern, "%s/ocv*.so", folder);

    // The chooser's tie rule depends on the load order, so the names are taken in a fixed (byte-wise) order.
    std::vector<std::string> names;
    int listError = 0;
    if (DIR *d = opendir(folder)) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared before each call and saved before closedir can change it.
        errno = 0;
        while (struct dirent *e = readdir(d)) {
            if (fnmatch("ocv*.so", e->d_name, FNM_PERIOD) == 0)
                names.emplace_back(e->d_name);
            errno = 0;
        }
        listError = errno;
        closedir(d);
    } else {
        listError = errno;
    }
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        logMessage("%s: no module (ocv*.so) found in [%s] [%d].", fn, pattern, listError);
        return -1;
    }

    int result = -1;
    int count = 0;
    const MSOcvLogHandlers handlers = ms_ocv_log_handlers();
    for (const std::string &name : names) {
        std::string path = std::string(folder) + "/" + name;
        logMessage("%s: Loading: %s", fn, path.c_str());
        if (!safeModuleFile(path)) {
            logLevel(ZV_LOG_ERROR, "%s: Fail to load %s: error %i", fn, path.c_str(), EPERM);
            logLevel(ZV_LOG_ERROR, "%s: %s is not a regular file writable only by its owner", fn, path.c_str());
            continue;
        }
        // RTLD_NOW makes an unresolved function fail here instead of in the middle of a later
        // call; RTLD_LOCAL keeps one module's symbols from satisfying another's.
        void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char *err = dlerror();
            logLevel(ZV_LOG_ERROR, "%s: Fail to load %s: error %i", fn, path.c_str(), ENOEXEC);
            logLevel(ZV_LOG_ERROR, "%s: %s", fn, err ? err : "");
            continue;
        }
        char entry[600];
        MSOcvInitFunc init = nullptr;
        if (ms_ocv_entry_name(name.c_str(), entry, sizeof entry) == 0)
            init = reinterpret_cast<MSOcvInitFunc>(dlsym(lib, entry));
        if (!init) {
            // The library stays loaded: it may have started threads or registered handlers of its own.
            logLevel(ZV_LOG_WARNING, "%s: Could not locate init routine of %s. Should be %s", fn, path.c_str(), entry);
            continue;
        }
        MSOcvModuleDesc *desc = static_cast<MSOcvModuleDesc *>(zv_zalloc(sizeof(MSOcvModuleDesc)));
        if (!desc)
            continue;
        // Filled in before init runs, so that the routine can read where its file lies.
        copyText(desc->dir, sizeof desc->dir, folder);
        copyText(desc->file_name, sizeof desc->file_name, name.c_str());
        int ret = init(desc);
        if (ret != 0) {
            zv_free(desc);
            // A failure code counts only until a first module is registered: inits returning 5 and
            // then 7 give 7, but 5 and then 0 give 0.
            if (count == 0)
                result = ret;
            continue;
        }
        // The module may have written the name, so its end is forced here before it is printed as
        // text.
        desc->name[sizeof desc->name - 1] = '\0';
        if (desc->set_log_handlers)
            desc->set_log_handlers(handlers);
        // Once prepended, the descriptor belongs to the list; the handle is kept in it for dlclose
        // at unloading.
        desc->handle = lib;
        g_modules = zv_list_prepend(g_modules, desc);
        logMessage("%s: Plugin loaded (%s)", fn, path.c_str());
        ++count;
        result = 0;
    }
    if (listError != 0)
        logLevel(ZV_LOG_ERROR, "%s: couldn't find next ocv module dll.", fn);
    logMessage("%s: dir: %s, num: %d, ret: %d", fn, folder, count, result);
    return result;
}

MSOcvModule *ms_ocv_create_module()
{
    static const char *const fn = "ms_ocv_create_module";
    if (!g_modules) {
        logMessage("%s: ocv_type: %d, module: %p, id: %d, name: %s", fn, 0, static_cast<void *>(nullptr), 0, "NULL");
        return nullptr;
    }
    MSOcvModuleDesc *chosen = nullptr;
    // The order of the ids outranks the order of the list: with ids 1 and 3 loaded, 3 wins. Among
    // modules with the same id the most recently loaded one is met first and taken.
    for (int id : {2, 3, 7, 1}) {
        for (zv_list *it = g_modules; it && !chosen; it = it->next) {
            MSOcvModuleDesc *desc = static_cast<MSOcvModuleDesc *>(it->data);
            if (desc->id == id)
                chosen = desc;
        }
        if (chosen)
            break;
    }
    // No listed id is present, so the most recently loaded module serves.
    if (!chosen)
        chosen = static_cast<MSOcvModuleDesc *>(g_modules->data);
    MSOcvModule *inst = static_cast<MSOcvModule *>(zv_zalloc(sizeof(MSOcvModule)));
    if (!inst)
        return nullptr;
    // Set before create runs, so the module can reach its descriptor through the instance. The
    // caller owns the instance and gives it back with ms_ocv_module_destory.
    inst->desc = chosen;
    if (chosen->create)
        chosen->create(inst);
    logMessage("%s: ocv_type: %d, module: %p, id: %d, name: %s", fn, 0, static_cast<void *>(inst), chosen->id,
               chosen->name);
    return inst;
}

void ms_ocv_module_destory(MSOcvModule *inst)
{
    logMessage("%s module: %p, name: %s", "ms_ocv_module_destory", static_cast<void *>(inst),
               inst && inst->desc ? inst->desc->name : "NULL");
    if (!inst)
        return;
    // The module's destroy gets the instance while its memory still exists, so it has to come
    // before the free.
    if (inst->desc && inst->desc->destroy)
        inst->desc->destroy(inst);
    zv_free(inst);
}

void ms_ocv_uninit_modules()
{
    logMessage("%s", "ms_ocv_uninit_modules");
    // The libraries are closed first because their handles are stored in the descriptors freed
    // below. An instance that outlived this call would point to a freed descriptor.
    for (zv_list *it = g_modules; it; it = it->next) {
        MSOcvModuleDesc *desc = static_cast<MSOcvModuleDesc *>(it->data);
        if (desc->handle)
            dlclose(desc->handle);
    }
    zv_list_free_with_data(g_modules, zv_free);
    g_modules = nullptr;
}

const zv_list *ms_ocv_modules()
{
    // This is the live list, not a copy, so the pointer must not be used after unloading.
    return g_modules;
}

int ms_ocv_module_process(MSOcvModule *inst, uint32_t width, uint32_t height, uint8_t *bytes)
{
    if (!inst || !inst->desc || !inst->desc->process)
        return 0;
    return inst->desc->process(inst, width, height, bytes);
}

int ms_ocv_module_set_background(MSOcvModule *inst, const char *background)
{
    if (!inst || !inst->desc || !inst->desc->set_background)
        return 0;
    return inst->desc->set_background(inst, background);
}

int ms_ocv_module_set_beautify(MSOcvModule *inst, int32_t value)
{
    if (!inst || !inst->desc || !inst->desc->set_beautify)
        return 0;
    // The module receives the address of a local that ends with this call, so it has to copy the
    // number if it needs it later. Brightness and quality level are passed the same way.
    const int32_t copy = value;
    return inst->desc->set_beautify(inst, &copy);
}

int ms_ocv_module_set_brightness(MSOcvModule *inst, int32_t value)
{
    if (!inst || !inst->desc || !inst->desc->set_brightness)
        return 0;
    const int32_t copy = value;
    return inst->desc->set_brightness(inst, &copy);
}

int ms_ocv_module_set_quality_level(MSOcvModule *inst, int32_t value)
{
    if (!inst || !inst->desc || !inst->desc->set_quality_level)
        return 0;
    const int32_t copy = value;
    return inst->desc->set_quality_level(inst, &copy);
}
