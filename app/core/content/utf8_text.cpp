#include "utf8_text.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Bytes of the sequence a lead byte starts.
int sequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

QString Utf8Text::decode(std::string_view utf8)
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();

    // A text never has more UTF-16 units than UTF-8 bytes: it is decoded into
    // that much storage, which then shrinks in place to what was written. The
    // parser has checked the text; the bounds only keep a malformed one from
    // writing past the storage.
    QString text(qsizetype(size), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* const end = begin + size;
    char16_t* out = begin;
    const auto at = [&](std::size_t k) -> char32_t { return k < size ? bytes[k] & 0x3F : 0; };
    std::size_t i = 0;
    while (i < size) {
#ifdef __SSE2__
        // Plain ASCII widened sixteen bytes at a time; the units stored past the
        // first other byte are written over next (out never runs ahead of i).
        if (i + 16 <= size) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                             _mm_unpackhi_epi8(block, _mm_setzero_si128()));
            const int high = _mm_movemask_epi8(block);
            const int ascii = high == 0 ? 16 : __builtin_ctz(unsigned(high));
            out += ascii;
            i += std::size_t(ascii);
            if (high == 0)
                continue;
        }
#endif
        const unsigned char lead = bytes[i];
        switch (sequenceLength(lead)) {
        case 1:
            *out++ = lead;
            i += 1;
            break;
        case 2:
            *out++ = char16_t(((lead & 0x1F) << 6) | at(i + 1));
            i += 2;
            break;
        case 3:
            *out++ = char16_t(((lead & 0x0F) << 12) | (at(i + 1) << 6) | at(i + 2));
            i += 3;
            break;
        default: {
            if (end - out < 2) {
                i = size;
                break;
            }
            const char32_t point =
                (((lead & 0x07) << 18) | (at(i + 1) << 12) | (at(i + 2) << 6) | at(i + 3)) - 0x10000;
            *out++ = char16_t(0xD800 + ((point >> 10) & 0x3FF));
            *out++ = char16_t(0xDC00 + (point & 0x3FF));
            i += 4;
            break;
        }
        }
    }
    if (out != end) {
        text.truncate(out - begin);
        text.squeeze();
    }
    return text;
}
