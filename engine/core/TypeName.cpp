/*
 * Turns RTTI names into readable dotted ones and caches one string per type under a mutex.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <typeindex>

namespace engine {

std::string_view DemangledTypeName(const std::type_info& info) {
  static std::mutex mutex;
  // Never freed, and map nodes do not move, so returned views stay valid.
  static auto* cache = new std::map<std::type_index, std::string>;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache->find(info);
  if (it != cache->end()) return it->second;
  int status = 0;
  char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && raw) ? raw : info.name();
  // __cxa_demangle allocates with malloc; free accepts the null of a failed call.
  std::free(raw);
  for (size_t p = name.find("::"); p != std::string::npos; p = name.find("::", p + 1)) name.replace(p, 2, ".");
  return cache->emplace(info, std::move(name)).first->second;
}

}  // namespace engine
