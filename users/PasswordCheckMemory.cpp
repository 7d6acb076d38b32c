#include "users/PasswordCheckMemory.h"

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr size_t kPaginaGrande = size_t(2) * 1024 * 1024;

}  // namespace

void TPasswordCheckMemory::TFree::operator()(uint8_t *p) const { std::free(p); }

TPasswordCheckMemory::TLease::TLease(TLease &&other) noexcept
    : fPool(other.fPool), fData(other.fData), fSize(other.fSize)
{
    other.fPool = nullptr;
    other.fData = nullptr;
    other.fSize = 0;
}

TPasswordCheckMemory::TLease::~TLease()
{
    if (fPool && fData) fPool->Return(fData, fSize);
}

TPasswordCheckMemory &TPasswordCheckMemory::Instance()
{
    static TPasswordCheckMemory pool;
    return pool;
}

TPasswordCheckMemory::TPasswordCheckMemory(std::chrono::milliseconds keepFor)
    : fKeepFor(keepFor), fJanitor([this] { ReleaseWhenIdle(); })
{
}

TPasswordCheckMemory::~TPasswordCheckMemory()
{
    {
        std::lock_guard lock(fMutex);
        fStop = true;
    }
    fChanged.notify_all();
    fJanitor.join();
}

TPasswordCheckMemory::TLease TPasswordCheckMemory::Take(size_t bytes)
{
    TLease lease;
    std::unique_lock lock(fMutex);
    // The smallest kept buffer that is large enough.
    auto best = fKept.end();
    for (auto it = fKept.begin(); it != fKept.end(); ++it)
        if (it->Size >= bytes && (best == fKept.end() || it->Size < best->Size)) best = it;
    if (best != fKept.end()) {
        lease.fData = best->Data.release();
        lease.fSize = best->Size;
        fKept.erase(best);
    } else {
        lock.unlock();
        // Blocks of the hash are 1 KiB; a cache line's alignment suits every implementation. A
        // check jumps across the whole of a large buffer: in pages of 2 MiB, where the system
        // gives them, far fewer of its reads miss the address translation, and the check runs
        // faster.
        const size_t alinhamento = bytes >= kPaginaGrande ? kPaginaGrande : 64;
        const size_t size = (std::max<size_t>(bytes, 1) + alinhamento - 1) / alinhamento * alinhamento;
        auto *data = static_cast<uint8_t *>(std::aligned_alloc(alinhamento, size));
        if (!data) return lease;
#ifdef MADV_HUGEPAGE
        if (alinhamento == kPaginaGrande) madvise(data, size, MADV_HUGEPAGE);
#endif
        lease.fData = data;
        lease.fSize = size;
        lock.lock();
        fHeld += size;
    }
    ++fLent;
    lease.fPool = this;
    return lease;
}

size_t TPasswordCheckMemory::Held() const
{
    std::lock_guard lock(fMutex);
    return fHeld;
}

void TPasswordCheckMemory::Return(uint8_t *data, size_t size)
{
    {
        std::lock_guard lock(fMutex);
        fKept.push_back({TBuffer(data), size});
        --fLent;
        fLastUse = std::chrono::steady_clock::now();
    }
    fChanged.notify_all();
}

void TPasswordCheckMemory::ReleaseWhenIdle()
{
    std::unique_lock lock(fMutex);
    while (!fStop) {
        // Nothing to give back, or a check still running: wait for a buffer to come back.
        if (fKept.empty() || fLent > 0) {
            fChanged.wait(lock);
            continue;
        }
        if (fChanged.wait_until(lock, fLastUse + fKeepFor) == std::cv_status::timeout && fLent == 0 &&
            std::chrono::steady_clock::now() >= fLastUse + fKeepFor) {
            for (const TKept &k : fKept) fHeld -= k.Size;
            fKept.clear();
        }
    }
}
