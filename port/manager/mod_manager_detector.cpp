#include "port/manager/mod_manager_detector.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

int VisitModule(struct dl_phdr_info* info, size_t, void* data) {
  auto* found = static_cast<std::string*>(data);
  if (info->dlpi_name && std::string_view(info->dlpi_name).find(ModManagerDetector::kLoaderModuleName) !=
                             std::string_view::npos) {
    *found = info->dlpi_name;
    return 1;
  }
  return 0;
}

}  // namespace

void ModManagerDetector::Initialize() {
  modManagerUIType = nullptr;
  std::string module;
  dl_iterate_phdr(&VisitModule, &module);
  if (module.empty()) return;
  // RTLD_NOLOAD: only look at the module already in the process, never load anything.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return;
  if (void* sym = dlsym(handle, kMenuOpenedSymbol)) {
    modManagerUIType = reinterpret_cast<MenuOpenedFn>(sym);
    return;  // keep the handle: the module must stay loaded while we hold its function
  }
  dlclose(handle);
}

bool ModManagerDetector::IsModManagerMenuOpen() { return modManagerUIType != nullptr && modManagerUIType(); }
