/*
 * Owns the open ports by handle. add skips handles still in use and advances a counter that wraps
 * from INT32_MAX back to 3. take hands ownership back to the caller. find only lends a pointer,
 * which stays valid until take or clear removes that port.
 */
#include "link/port_table.h"

#include <limits>

namespace ordel {

int32_t PortTable::add(std::unique_ptr<SerialPort> port)
{
    // Only matters after a wrap, when low handles may still be held; each step applies the same
    // wrap rule as below.
    while (ports_.count(next_))
        next_ = next_ == std::numeric_limits<int32_t>::max() ? 3 : next_ + 1;
    const int32_t handle = next_;
    next_ = next_ == std::numeric_limits<int32_t>::max() ? 3 : next_ + 1;
    ports_.emplace(handle, std::move(port));
    return handle;
}

SerialPort* PortTable::find(int32_t handle) const
{
    const auto it = ports_.find(handle);
    return it == ports_.end() ? nullptr : it->second.get();
}

std::unique_ptr<SerialPort> PortTable::take(int32_t handle)
{
    const auto it = ports_.find(handle);
    if (it == ports_.end())
        return nullptr;
    std::unique_ptr<SerialPort> port = std::move(it->second);
    ports_.erase(it);
    return port;
}

void PortTable::clear()
{
    // Closed one by one, outside the map, so a port's destruction never meets
    // a half-destroyed table.
    while (!ports_.empty())
        take(ports_.begin()->first).reset();
}

} // namespace ordel
