// A table of handles of one kind of object (icons, image lists), shared by every process,
// with its lock beside it. Handles are never reused.
#pragma once

#include "platform/kernel/Types.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace hh::user {

template <typename Handle, typename T> class HandleTable {
public:
    explicit HandleTable(UINT_PTR first) : m_next(first) {}

    Handle Insert(std::shared_ptr<T> object) {
        std::lock_guard lock(m_mutex);
        auto handle = reinterpret_cast<Handle>(m_next);
        m_next += 4;
        m_objects[handle] = std::move(object);
        return handle;
    }
    std::shared_ptr<T> Find(Handle handle) {
        std::lock_guard lock(m_mutex);
        auto it = m_objects.find(handle);
        return it == m_objects.end() ? nullptr : it->second;
    }
    bool Erase(Handle handle) {
        std::lock_guard lock(m_mutex);
        return m_objects.erase(handle) != 0;
    }
    // Runs fn on the object under the table's lock; `failure` for an unknown handle.
    template <typename R, typename F> R With(Handle handle, R failure, F fn) {
        std::lock_guard lock(m_mutex);
        auto it = m_objects.find(handle);
        if (it == m_objects.end())
            return failure;
        return fn(*it->second);
    }

private:
    std::mutex m_mutex;
    std::unordered_map<Handle, std::shared_ptr<T>> m_objects;
    UINT_PTR m_next;
};

} // namespace hh::user
