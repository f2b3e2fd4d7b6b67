#pragma once
// Copying an object whose state is guarded by its own mutex: a copy takes the source's lock, an
// assignment takes both (std::scoped_lock orders them, so two threads assigning a and b to each
// other cannot deadlock). The mutex itself is never copied; each object keeps its own.
// T provides GetMutex() const and a private CopyFrom(const T&) that copies without locking, and
// befriends these two functions.
#include <mutex>

template <typename T>
void CopyConstructGuarded(T& self, const T& other)
{
    std::lock_guard lock(other.GetMutex());
    self.CopyFrom(other);
}

template <typename T>
T& AssignGuarded(T& self, const T& other)
{
    if (&self != &other) {
        std::scoped_lock lock(self.GetMutex(), other.GetMutex());
        self.CopyFrom(other);
    }
    return self;
}
