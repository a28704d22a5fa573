#pragma once

#include <cstddef>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

// Texts kept only while the corpus loads (the bodies, until the loader keeps
// them folded), copied into large mapped blocks: freed, the blocks go back to
// the system whole, where one allocation a text would leave holes between the
// records' small texts that stay resident. Safe to fill from several threads.
class TextScratch {
public:
    TextScratch() = default;
    TextScratch(const TextScratch&) = delete;
    TextScratch& operator=(const TextScratch&) = delete;
    ~TextScratch();

    // A copy of `text`, valid as long as the scratch.
    std::string_view keep(std::string_view text);

private:
    static constexpr std::size_t blockBytes = 1 << 20;

    std::mutex _mutex;
    std::vector<std::span<char>> _blocks;
    std::size_t _used = 0;
};
