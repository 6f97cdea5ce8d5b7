#pragma once

namespace boltcli {

// The cores this process may run on (its affinity), at least 1.
unsigned usable_cores();

} // namespace boltcli
