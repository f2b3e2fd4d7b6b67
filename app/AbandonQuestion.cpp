/*
 * Answers Esc and Enter for the question and draws it on one panel; Step returns false once
 * answered and true while the question stands.
 */
#include "app/AbandonQuestion.h"

#include "app/OverlayCanvas.h"

namespace {
constexpr const char* kQuestion = "Abandon this game? Enter: yes, Esc: no";
constexpr int32_t kLeft = 230;
constexpr int32_t kTop = 280;
constexpr int32_t kMargin = 10;
constexpr int32_t kWidth = 350;
}  // namespace

bool AbandonQuestion::Step(const PageKeys& keys)
{
    // Esc is tested first, so with both keys in one frame the game is kept.
    if (keys.bEscape) {
        return false;  // no: the game goes on as it was
    }
    if (keys.bEnter) {
        m_fnAgree(m_NewGame);
        return false;
    }
    return true;
}

void AbandonQuestion::Draw(OverlayCanvas& canvas) const
{
    canvas.Panel(TextRect{kLeft - kMargin, kTop - kMargin, kLeft + kWidth + kMargin,
                          kTop + overlay::kLineHeight + kMargin});
    canvas.Text(kQuestion, kLeft, kTop, overlay::kRed);
}
