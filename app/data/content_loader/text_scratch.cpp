#include "text_scratch.h"

#include <algorithm>
#include <cstring>

std::string_view TextScratch::keep(std::string_view text)
{
    const std::lock_guard lock(_mutex);
    if (_capacity - _used < text.size()) {
        _capacity = std::max(blockBytes, text.size());
        _blocks.emplace_back(_capacity);
        _used = 0;
    }
    char* const copy = _blocks.back().data() + _used;
    std::memcpy(copy, text.data(), text.size());
    _used += text.size();
    return {copy, text.size()};
}
