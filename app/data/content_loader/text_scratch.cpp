#include "text_scratch.h"

#include <algorithm>
#include <cstring>

std::string_view TextScratch::keep(std::string_view text)
{
    const std::lock_guard lock(_mutex);
    if (_capacity - _used < text.size()) {
        _capacity = std::max(blockBytes, text.size());
        _blocks.push_back(std::make_unique_for_overwrite<char[]>(_capacity));
        _used = 0;
    }
    char* const copy = _blocks.back().get() + _used;
    std::memcpy(copy, text.data(), text.size());
    _used += text.size();
    return {copy, text.size()};
}
