#pragma once

#include "link/serial_port.h"

#include <cstdint>
#include <map>
#include <memory>

namespace ordel {

// The open ports by handle. Handles are small positive numbers from 3 up,
// never reused while the program runs (until the range wraps), so that 0,
// which the procedures treat as closed, and the standard descriptors never
// name a port, and a stale handle finds nothing.
class PortTable {
public:
    int32_t add(std::unique_ptr<SerialPort> port);
    SerialPort* find(int32_t handle) const;
    std::unique_ptr<SerialPort> take(int32_t handle);
    // Closes every port.
    void clear();
    std::size_t size() const { return ports_.size(); }

private:
    std::map<int32_t, std::unique_ptr<SerialPort>> ports_;
    int32_t next_ = 3;
};

} // namespace ordel
