#pragma once

#include <utility>

namespace ordel::test {

// Sets a process-wide value (a hook, a switch) for as long as it lives and
// then puts back what it found, so the next case finds the program as this
// one did, whatever order the cases run in.
template <class T>
class KeptValue {
public:
    explicit KeptValue(T& target)
        : target_(target)
        , saved_(target)
    {
    }
    KeptValue(T& target, T value)
        : KeptValue(target)
    {
        target_ = std::move(value);
    }
    ~KeptValue() { target_ = std::move(saved_); }
    KeptValue(const KeptValue&) = delete;
    KeptValue& operator=(const KeptValue&) = delete;

private:
    T& target_;
    T saved_;
};

} // namespace ordel::test
