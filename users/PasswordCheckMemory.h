#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The work memory of the password checks, kept between checks. An Argon2id check fills tens of
// megabytes; taken fresh from the system each time, every page of it is faulted in again, which on
// a virtual machine costs more than the hash itself and serialises checks run side by side. The
// buffers are handed out one per check, come back wiped by the hash library, and are given back to
// the system once no check has run for KeepFor.
class TPasswordCheckMemory {
public:
    static constexpr std::chrono::seconds KeepFor{60};

    // One buffer, for one check at a time; it goes back to the pool when the lease ends.
    class TLease {
    public:
        TLease() = default;
        TLease(TLease &&other) noexcept;
        TLease &operator=(TLease &&) = delete;
        ~TLease();
        uint8_t *Data() const { return fData; }
        size_t Size() const { return fSize; }

    private:
        friend class TPasswordCheckMemory;
        TPasswordCheckMemory *fPool = nullptr;
        uint8_t *fData = nullptr;
        size_t fSize = 0;
    };

    static TPasswordCheckMemory &Instance();

    explicit TPasswordCheckMemory(std::chrono::milliseconds keepFor = KeepFor);
    ~TPasswordCheckMemory();
    TPasswordCheckMemory(const TPasswordCheckMemory &) = delete;
    TPasswordCheckMemory &operator=(const TPasswordCheckMemory &) = delete;

    // A buffer of at least `bytes`: a kept one when one is free and large enough, else a new one;
    // an empty lease when the system has not that much memory.
    TLease Take(size_t bytes);
    // The bytes held now, lent out or kept.
    size_t Held() const;

private:
    struct TFree {
        void operator()(uint8_t *p) const;
    };
    using TBuffer = std::unique_ptr<uint8_t, TFree>;
    struct TKept {
        TBuffer Data;
        size_t Size;
    };

    void Return(uint8_t *data, size_t size);
    void ReleaseWhenIdle();

    const std::chrono::milliseconds fKeepFor;
    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    std::vector<TKept> fKept;
    size_t fHeld = 0;
    int fLent = 0;
    std::chrono::steady_clock::time_point fLastUse;
    bool fStop = false;
    std::thread fJanitor;
};
