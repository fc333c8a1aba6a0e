// Splitting one large sort over a few worker threads. The call still returns
// only when every part is done, so callers see one synchronous operation.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace orvanel::sorting {

// An allocator whose resize leaves plain values uninitialised, so that large
// buffers are first touched by the workers that fill them, not zeroed first.
template <typename T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <typename U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

template <typename T>
using BufferVector = std::vector<T, DefaultInitAllocator<T>>;

// Most worker threads one job uses. Every step of a sort streams through
// memory, so past a handful of threads the memory bus, not the cores, sets
// the pace; and each thread takes address space of its own (a stack, an
// allocator arena), which a run under a memory limit has to pay for.
inline constexpr unsigned kMostWorkers = 8;

// Parts per worker for a step whose parts are independent: more parts than
// workers, taken in turn, so that a worker the system holds back leaves the
// rest of its share to the others. Four keep that straggler's share to a
// quarter of a worker's work while each part still dwarfs taking it.
inline constexpr int kPartsPerWorker = 4;

// Parts per worker for the sort itself: each doubling of its parts adds one
// pass of pairwise merging over every item, so it takes two, not four.
inline constexpr int kSortPartsPerWorker = 2;

// Slices per worker of one round of merging; as kPartsPerWorker, so that a
// slow worker holds up a round by a small share only.
inline constexpr int kMergeSlicesPerWorker = 4;

// Fewest items a sorting or keying part gets. Starting a thread and taking a
// part cost some tens of microseconds; sorting or keying this many rows takes
// milliseconds, so a split never costs more than it saves, and a list of a
// few thousand entries stays on the calling thread.
inline constexpr std::size_t kSmallestRowPart = std::size_t(1) << 15;

// Divides every smallest part size: tests raise it so that small inputs take
// the split paths too.
inline std::atomic<std::size_t>& partSizeDivisor()
{
    static std::atomic<std::size_t> divisor{1};
    return divisor;
}

// Worker threads one job may use.
inline int workerCount() { return int(std::min(kMostWorkers, std::max(1u, std::thread::hardware_concurrency()))); }

// How many more worker threads may start before starting one fails as the
// system's refusal would (negative: no limit). Tests lower it to take the
// path a busy or memory-capped system takes.
inline std::atomic<int>& threadStartsAllowed()
{
    static std::atomic<int> allowed{-1};
    return allowed;
}

// While set, jobs of this thread run on it alone and start no workers.
inline bool& callingThreadOnly()
{
    thread_local bool only = false;
    return only;
}

// Starts a worker thread; throws what std::thread throws when it cannot.
template <typename Work>
std::thread startWorkerThread(Work& work)
{
    int allowed = threadStartsAllowed().load();
    while (allowed >= 0) {
        if (allowed == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "thread start refused");
        if (threadStartsAllowed().compare_exchange_weak(allowed, allowed - 1))
            break;
    }
    return std::thread(work);
}

// How many parts a job of the given size is worth splitting into: up to
// perWorker parts per worker, so that a worker the system holds back leaves
// its remaining parts to the others.
inline int partsFor(std::size_t size, std::size_t smallestPart = kSmallestRowPart, int perWorker = 1)
{
    const std::size_t most = std::size_t(workerCount()) * std::size_t(std::max(1, perWorker));
    const std::size_t smallest = std::max<std::size_t>(1, smallestPart / partSizeDivisor().load());
    return int(std::max<std::size_t>(1, std::min(most, size / smallest)));
}

// Runs work(part) for part = 0 .. parts-1 on up to workerCount() threads (the
// calling thread among them), each taking the next part not yet taken, and
// rethrows the first exception a part raised. Threads that cannot start only
// make it slower.
template <typename Work>
void runParts(int parts, Work&& work)
{
    if (parts <= 1) {
        if (parts == 1)
            work(0);
        return;
    }
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int part = next++; part < parts; part = next++) {
            try {
                work(part);
            } catch (...) {
                errors[size_t(part)] = std::current_exception();
            }
        }
    };
    const int threadCount = callingThreadOnly() ? 1 : std::min(parts, workerCount());
    std::vector<std::thread> threads;
    threads.reserve(size_t(threadCount - 1));
    // A thread the system will not start (too many threads, too little
    // address space for its stack) leaves its parts to the threads that did
    // start and to this one; every started thread is joined before return.
    for (int i = 0; i < threadCount - 1; ++i) {
        try {
            threads.push_back(startWorkerThread(worker));
        } catch (...) {
            break;
        }
    }
    worker();
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// How many of a sorted range a's first elements are among the first `taken`
// elements of merging a with b (ties go to a, as std::merge does).
template <typename Iterator, typename Less>
std::size_t mergeSplit(Iterator a, std::size_t lengthA, Iterator b, std::size_t lengthB, std::size_t taken, Less& less)
{
    std::size_t low = taken > lengthB ? taken - lengthB : 0;
    std::size_t high = std::min(taken, lengthA);
    while (low < high) {
        const std::size_t i = (low + high) / 2;
        const std::size_t j = taken - i;
        if (j > 0 && !less(b[std::ptrdiff_t(j - 1)], a[std::ptrdiff_t(i)]))
            low = i + 1;
        else
            high = i;
    }
    return low;
}

// Sorts items by a strict order: the parts are sorted side by side, then
// merged pairwise, each merge itself split between the workers. The result
// is what std::sort gives.
template <typename T, typename Less>
void parallelSort(BufferVector<T>& items, Less less)
{
    const int parts = partsFor(items.size(), kSmallestRowPart, kSortPartsPerWorker);
    if (parts <= 1) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<std::size_t> bounds(static_cast<std::size_t>(parts) + 1);
    for (int part = 0; part <= parts; ++part)
        bounds[size_t(part)] = items.size() * size_t(part) / size_t(parts);
    runParts(parts, [&](int part) {
        std::sort(items.begin() + std::ptrdiff_t(bounds[size_t(part)]),
                  items.begin() + std::ptrdiff_t(bounds[size_t(part) + 1]), less);
    });
    BufferVector<T> buffer(items.size());
    while (bounds.size() > 2) {
        const std::size_t ranges = bounds.size() - 1;
        const std::size_t pairs = (ranges + 1) / 2;
        const std::size_t slices = std::max<std::size_t>(1, std::size_t(kMergeSlicesPerWorker * workerCount()) / pairs);
        runParts(int(pairs * slices), [&](int task) {
            const std::size_t pair = std::size_t(task) / slices;
            const std::size_t slice = std::size_t(task) % slices;
            const std::size_t begin = bounds[2 * pair];
            const std::size_t middle = bounds[std::min(2 * pair + 1, ranges)];
            const std::size_t end = bounds[std::min(2 * pair + 2, ranges)];
            const auto a = items.begin() + std::ptrdiff_t(begin);
            const auto b = items.begin() + std::ptrdiff_t(middle);
            const std::size_t lengthA = middle - begin;
            const std::size_t lengthB = end - middle;
            const std::size_t from = (end - begin) * slice / slices;
            const std::size_t to = (end - begin) * (slice + 1) / slices;
            const std::size_t a0 = mergeSplit(a, lengthA, b, lengthB, from, less);
            const std::size_t a1 = mergeSplit(a, lengthA, b, lengthB, to, less);
            std::merge(a + std::ptrdiff_t(a0), a + std::ptrdiff_t(a1), b + std::ptrdiff_t(from - a0),
                       b + std::ptrdiff_t(to - a1), buffer.begin() + std::ptrdiff_t(begin + from), less);
        });
        std::vector<std::size_t> next;
        for (std::size_t i = 0; i < bounds.size(); i += 2)
            next.push_back(bounds[i]);
        if (next.back() != items.size())
            next.push_back(items.size());
        bounds.swap(next);
        items.swap(buffer);
    }
}

} // namespace orvanel::sorting
