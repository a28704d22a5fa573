#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// For each bucket of hashed grams (characters, pairs and triples of adjacent
// characters) of a column's texts, the items holding one of its grams, in
// list order. Each bucket keeps them in the smallest form for its size: a
// list of item numbers, or a bitmap once more than one item in 32 holds it.
// A dense bucket, held by too many items to narrow a search, keeps nothing
// and is passed over.
struct GramBuckets {
    int bucketBits = 0;
    std::vector<bool> dense;
    // The list of bucket b is postings[offsets[b] .. offsets[b + 1]).
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> postings;
    // The buckets kept as bitmaps, ascending; the one at position k owns the
    // words bitmaps[k * wordsPerBitmap ..], bit i of word i / 64 for item i.
    std::vector<std::uint32_t> bitmapBuckets;
    std::vector<std::uint64_t> bitmaps;
    std::size_t wordsPerBitmap = 0;

    bool isEmpty() const { return offsets.empty(); }

    // The bitmap of bucket b, or nullptr when it keeps a list.
    const std::uint64_t* bitmapOf(std::uint32_t b) const
    {
        const auto found = std::lower_bound(bitmapBuckets.begin(), bitmapBuckets.end(), b);
        if (found == bitmapBuckets.end() || *found != b)
            return nullptr;
        return bitmaps.data() + std::size_t(found - bitmapBuckets.begin()) * wordsPerBitmap;
    }
    std::span<const std::uint32_t> listOf(std::uint32_t b) const
    {
        return {postings.data() + offsets[b], offsets[b + 1] - offsets[b]};
    }
};
