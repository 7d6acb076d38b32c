#pragma once

// Inside platform/db only: the thread that reads the rest of a query's result while the query's
// own thread goes on (TFDQuery::FetchInBackground), and the timer on the query's thread that
// takes what it read.

#include "platform/db/DataSet.h"

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class QTimer;
class TDbStatement;

class TBackgroundFetch {
public:
    using TRow = TDataSet::TRow;

    // Starts reading the statement's rows in blocks of BlockSize, until Enough answers true for a
    // row, the result ends, a read fails or Stop. Tick runs on this thread every few milliseconds
    // while the object lives.
    TBackgroundFetch(TDbStatement &Statement, int BlockSize, std::function<bool(const TRow &)> Enough,
                     std::function<void(std::exception_ptr)> Done, std::function<void()> Tick);
    // Stops the thread and waits for it.
    ~TBackgroundFetch();
    TBackgroundFetch(const TBackgroundFetch &) = delete;
    TBackgroundFetch &operator=(const TBackgroundFetch &) = delete;

    // The thread stops after the row it is reading.
    void Stop() { fStop = true; }
    // Waits for the thread's end.
    void Join();
    bool Joined() const { return fJoined; }
    // The oldest block read and not taken yet; false when none waits.
    bool Take(std::vector<TRow> &Block);
    // The thread has ended: no block comes any more.
    bool Ended() const;
    // Why the read ended early (a failed fetch, or Enough's own exception); set once Ended.
    std::exception_ptr Error() const;
    // Done, once: empty afterwards.
    std::function<void(std::exception_ptr)> TakeDone() { return std::exchange(fDone, {}); }

private:
    void Read();

    TDbStatement &fStatement;
    const int fBlockSize;
    const std::function<bool(const TRow &)> fEnough;
    std::function<void(std::exception_ptr)> fDone;
    mutable std::mutex fMutex;
    std::deque<std::vector<TRow>> fBlocks;
    bool fEnded = false;
    std::exception_ptr fError;
    std::atomic<bool> fStop{false};
    bool fJoined = false;
    QTimer *fTimer;
    std::thread fThread;  // last: it starts once the rest is in place
};
