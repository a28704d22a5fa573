// The three reference readers at the window sizes, text sizes and themes a
// learner may use: no text clipped (a long title in the app bar is cut with
// "…" on one line), and screenshots to look at.

#include "page_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderPageChecks, LongTitlesAndBodiesShowEveryTextWhole)
{
    test::expectPagesFit(
        {}, {
                {"text with a long title", "/reference/textes/art-038", {}},
                {"statement with a long title", "/reference/etats/etat-variation-capitaux-propres", {}},
                {"account at the end of its level", "/reference/comptes/acc-1011", {}},
                {"missing text", "/reference/textes/nulle-part", {}},
            });
}

} // namespace
