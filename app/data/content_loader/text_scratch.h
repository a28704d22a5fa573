#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

// Texts kept only while the corpus loads (the bodies, until the loader keeps
// them folded), copied into large blocks: freed, the blocks hand whole pages
// back to the system, where one allocation a text would leave holes between
// the records' small texts that stay resident. Safe to fill from several
// threads.
class TextScratch {
public:
    // A copy of `text`, valid as long as the scratch.
    std::string_view keep(std::string_view text);

private:
    static constexpr std::size_t blockBytes = 1 << 20;

    std::mutex _mutex;
    std::vector<std::unique_ptr<char[]>> _blocks;
    std::size_t _used = 0;
    std::size_t _capacity = 0;
};
