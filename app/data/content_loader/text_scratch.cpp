/*
 * Hands out copies of texts from large mapped blocks. keep reserves a range in the current block
 * under the mutex, then copies outside it, so several threads can fill the scratch at once. The
 * destructor returns every block to the allocator.
 */
#include "text_scratch.h"

#include "core/platform/mapped_allocator.h"

#include <algorithm>
#include <cstring>

TextScratch::~TextScratch()
{
    for (const std::span<char> block : _blocks)
        MappedAllocator<char>().deallocate(block.data(), block.size());
}

std::string_view TextScratch::keep(std::string_view text)
{
    char* copy = nullptr;
    {
        // Only the room is taken under the lock; the copy is made outside it.
        const std::lock_guard lock(_mutex);
        // A text that does not fit in what is left opens a fresh block and abandons the old
        // block's tail. A text longer than blockBytes gets a block of exactly its own size.
        if (_blocks.empty() || _blocks.back().size() - _used < text.size()) {
            const std::size_t size = std::max(blockBytes, text.size());
            _blocks.emplace_back(MappedAllocator<char>().allocate(size), size);
            _used = 0;
        }
        copy = _blocks.back().data() + _used;
        _used += text.size();
    }
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}
