#include "platform/machine_resources.h"

#include <sched.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 && online <= std::numeric_limits<int>::max() ? static_cast<int>(online) : 1;
}

std::optional<std::int64_t> AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  constexpr std::string_view kKey = "MemAvailable:";
  constexpr std::int64_t kBytesPerKib = 1024;
  for (std::string line; std::getline(meminfo, line);) {
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    // "MemAvailable:   17349128 kB"
    const std::size_t digits = line.find_first_not_of(' ', kKey.size());
    if (digits == std::string::npos) return std::nullopt;
    std::int64_t kib = 0;
    const auto [end, error] = std::from_chars(line.data() + digits, line.data() + line.size(), kib);
    if (error != std::errc() || kib < 0 ||
        kib > std::numeric_limits<std::int64_t>::max() / kBytesPerKib) {
      return std::nullopt;
    }
    return kib * kBytesPerKib;
  }
  return std::nullopt;
}
