#pragma once
// One running game per settings folder. Two copies of the game on one folder would each read the
// settings once and write them whole, and each would lose what the other wrote. The lock is on a
// file in the folder, held while the object lives and let go by the system when the process ends,
// however it ends, so a game that was killed never locks the next start out.
// One form per platform: InstanceLock_Posix.cpp (flock), InstanceLock_Windows.cpp (LockFileEx).
#include <cstdint>
#include <string>

class InstanceLock {
public:
    enum class Result {
        Held,           // this process holds the lock
        HeldElsewhere,  // another running game holds it
        Failed,         // no lock could be had (a read-only folder, say); *psWhy says why
    };

    // The lock file in the folder; it stays between runs, empty.
    static constexpr const char* kFileName = "dorim.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of sFolder, making the folder first when it is missing. Once only.
    Result Take(const std::string& sFolder, std::string* psWhy);

private:
    intptr_t m_nHandle = -1;  // the open lock file while it is held
};
