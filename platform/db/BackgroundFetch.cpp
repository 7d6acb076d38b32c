/*
 * Reads a result on a thread of its own and passes the rows on in blocks through a queue guarded
 * by fMutex. Read() fills the queue, and Take() empties it from the front, so the rows keep their
 * order. The thread uses the object's members, so the destructor joins it before they go.
 */
#include "platform/db/BackgroundFetch_p.h"

#include "platform/db/Statement_p.h"

#include <QTimer>
#include <chrono>

namespace {
// How often the query's thread looks for the blocks read.
constexpr int kTickMs = 5;
// A block that fills slowly is handed over after this long.
constexpr std::chrono::milliseconds kBlockWait{50};
}  // namespace

TBackgroundFetch::TBackgroundFetch(TDbStatement &Statement, int BlockSize, std::function<bool(const TRow &)> Enough,
                                   std::function<void(std::exception_ptr)> Done, std::function<void()> Tick)
    : fStatement(Statement), fBlockSize(std::max(1, BlockSize)), fEnough(std::move(Enough)), fDone(std::move(Done)), fTimer(new QTimer)
{
    fTimer->setInterval(kTickMs);
    QObject::connect(fTimer, &QTimer::timeout, fTimer, std::move(Tick));
    fTimer->start();
    fThread = std::thread([this] { Read(); });
}

TBackgroundFetch::~TBackgroundFetch()
{
    Stop();
    Join();
    fTimer->stop();
    // The timer may be the one whose tick is running now (a Done that ends the query's read).
    fTimer->disconnect();
    fTimer->deleteLater();
}

void TBackgroundFetch::Read()
{
    std::exception_ptr error;
    for (bool more = true; more;) {
        std::vector<TRow> block;
        const auto start = std::chrono::steady_clock::now();
        try {
            TRow row;
            // The row that satisfies Enough still goes into the block. The wait is checked between
            // rows only, so one slow Fetch is not cut short.
            while (int(block.size()) < fBlockSize && !fStop && fStatement.Fetch(row)) {
                const bool enough = fEnough && fEnough(row);
                block.push_back(std::move(row));
                if (enough) {
                    more = false;
                    break;
                }
                if (std::chrono::steady_clock::now() - start >= kBlockWait) break;
            }
        } catch (...) {
            error = std::current_exception();
        }
        more = more && !error && !fStop && !fStatement.Finished();
        // The last block and fEnded appear under one lock: whoever sees Ended() and then empties
        // the queue has every row, while checking in the other order can miss the last block. Rows
        // read before an error are handed over too.
        const std::lock_guard<std::mutex> lock(fMutex);
        if (!block.empty()) fBlocks.push_back(std::move(block));
        if (!more) {
            fError = error;
            fEnded = true;
        }
    }
}

void TBackgroundFetch::Join()
{
    // The check lets the destructor call this after an earlier Join().
    if (fThread.joinable()) fThread.join();
    fJoined = true;
}

bool TBackgroundFetch::Take(std::vector<TRow> &Block)
{
    const std::lock_guard<std::mutex> lock(fMutex);
    if (fBlocks.empty()) return false;
    Block = std::move(fBlocks.front());
    fBlocks.pop_front();
    return true;
}

bool TBackgroundFetch::Ended() const
{
    const std::lock_guard<std::mutex> lock(fMutex);
    return fEnded;
}

std::exception_ptr TBackgroundFetch::Error() const
{
    const std::lock_guard<std::mutex> lock(fMutex);
    return fError;
}
