// Splitting one large sort over a few worker threads. The call still returns
// only when every part is done, so callers see one synchronous operation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace orvanel::sorting {

// How many parts a job of the given size is worth splitting into.
inline int partsFor(std::size_t size, std::size_t smallestPart = 1 << 15)
{
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t byHardware = std::min<unsigned>(hardware, 8);
    return int(std::max<std::size_t>(1, std::min(byHardware, size / smallestPart)));
}

// Runs work(part) for part = 0 .. parts-1, the last one on the calling thread,
// and rethrows the first exception a part raised.
template <typename Work>
void runParts(int parts, Work&& work)
{
    if (parts <= 1) {
        work(0);
        return;
    }
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    std::vector<std::thread> threads;
    threads.reserve(size_t(parts - 1));
    auto guarded = [&](int part) {
        try {
            work(part);
        } catch (...) {
            errors[size_t(part)] = std::current_exception();
        }
    };
    for (int part = 0; part < parts - 1; ++part)
        threads.emplace_back(guarded, part);
    guarded(parts - 1);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// Sorts [first, last) with a strict total order: the parts are sorted side by
// side, then merged pairwise. The result is what std::sort would give.
template <typename T, typename Less>
void parallelSort(std::vector<T>& items, Less less)
{
    const int parts = partsFor(items.size());
    if (parts <= 1) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<std::size_t> bounds(size_t(parts) + 1);
    for (int part = 0; part <= parts; ++part)
        bounds[size_t(part)] = items.size() * size_t(part) / size_t(parts);
    runParts(parts, [&](int part) {
        std::sort(items.begin() + std::ptrdiff_t(bounds[size_t(part)]),
                  items.begin() + std::ptrdiff_t(bounds[size_t(part) + 1]), less);
    });
    std::vector<T> buffer(items.size());
    while (bounds.size() > 2) {
        const int merges = int(bounds.size() - 1) / 2;
        runParts(int(bounds.size() - 1 + 1) / 2, [&](int merge) {
            const std::size_t begin = bounds[size_t(2 * merge)];
            if (merge < merges) {
                const std::size_t middle = bounds[size_t(2 * merge + 1)];
                const std::size_t end = bounds[size_t(2 * merge + 2)];
                std::merge(items.begin() + std::ptrdiff_t(begin), items.begin() + std::ptrdiff_t(middle),
                           items.begin() + std::ptrdiff_t(middle), items.begin() + std::ptrdiff_t(end),
                           buffer.begin() + std::ptrdiff_t(begin), less);
            } else {
                // An odd part out is carried over as it is.
                std::copy(items.begin() + std::ptrdiff_t(begin), items.end(), buffer.begin() + std::ptrdiff_t(begin));
            }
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
