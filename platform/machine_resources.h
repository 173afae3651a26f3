#pragma once
// What this machine gives the work a process spreads over helpers or threads: the
// processors the process may run on and the memory the system can still hand out
// without swapping.

#include <cstdint>
#include <optional>

// The processors this process may run on (its affinity), at least 1.
int UsableProcessors();

// The memory available for new work ("MemAvailable" of /proc/meminfo), in bytes;
// nothing when it cannot be read.
std::optional<std::int64_t> AvailableMemoryBytes();
