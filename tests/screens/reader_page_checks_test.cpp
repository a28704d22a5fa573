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

TEST(ReaderPageChecks, Screenshots)
{
    const QSize wide{1280, 820};
    const QSize narrow{820, 600};
    test::grabScreens({
        {"reader_text_light", "/reference/textes/art-038", wide, ThemeMode::light},
        {"reader_text_dark_200", "/reference/textes/art-038", narrow, ThemeMode::dark, 200},
        {"reader_text_sepia", "/reference/textes/art-038", narrow, ThemeMode::light, 100, true},
        {"reader_statement_light", "/reference/etats/etat-bilan", wide, ThemeMode::light},
        {"reader_statement_dark_200", "/reference/etats/etat-variation-capitaux-propres", narrow,
         ThemeMode::dark, 200},
        {"reader_statement_sepia", "/reference/etats/etat-bilan", wide, ThemeMode::light, 100, true},
        {"reader_account_sepia_200", "/reference/comptes/acc-101", narrow, ThemeMode::light, 200, true},
        {"reader_account_dark", "/reference/comptes/acc-101", wide, ThemeMode::dark},
    });
}

} // namespace
