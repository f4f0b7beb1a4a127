// Room for a few values on the stack, and for more on the heap: the points and edges of the
// shapes drawn most, without an allocation each.
#pragma once

#include <cstddef>
#include <vector>

namespace hh::gdi {

// Room for n values of T: inside the object for the few corners of an ordinary shape, on the
// heap beyond that.
template <typename T, size_t N> class SmallBuffer {
public:
    explicit SmallBuffer(size_t n) {
        if (n > N) {
            m_heap.resize(n);
            m_data = m_heap.data();
        }
    }
    SmallBuffer(const SmallBuffer&) = delete;
    SmallBuffer& operator=(const SmallBuffer&) = delete;
    T* Data() { return m_data; }
    T& operator[](size_t i) { return m_data[i]; }

private:
    T m_inline[N];
    std::vector<T> m_heap;
    T* m_data = m_inline;
};

} // namespace hh::gdi
