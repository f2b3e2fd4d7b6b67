/*
 * Animates put-down pieces from where they were to their places in the rows. Follow compares the
 * table's record with the moves it already has and starts one for each new id; Draw then works out
 * each pose from the clock, writes it to the piece and draws it. Moves stay in the list after
 * landing, since a move's index is also the piece's place in its player's row.
 */
#include "view/PutDownMoves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The piece hops this high at the middle of its move, clear of the rack it leaves.
constexpr float kHop = 10.0f;

float Mix(float a, float b, float s)
{
    return a + (b - a) * s;
}

// Turns from a to b the short way round, so a standing piece tips back onto its back.
float MixAngle(float a, float b, float s)
{
    // The remainder lies between -pi and pi. From 3.24 to -1.57 the plain difference is -4.81, but
    // the turn becomes 1.47 and ends at 4.71, which is the same angle as -1.57.
    const float fTurn =
        static_cast<float>(std::remainder(static_cast<double>(b) - a, 2.0 * std::numbers::pi));
    return a + fTurn * s;
}

PiecePose PoseOf(const Piece& piece)
{
    PiecePose pose;
    pose.vPosition = piece.GetPosition();
    pose.fAngleX = piece.GetAngleX();
    pose.fAngleY = piece.GetAngleY();
    pose.fSpin = piece.GetSpin();
    return pose;
}

PiecePose Destination(int32_t nPlayer, int32_t nIndex, bool bLatest)
{
    return bLatest ? LatestPutDownSlot(nPlayer, nIndex) : PutDownSlot(nPlayer, nIndex);
}

double Progress(double dStartMs, double dMoveMs, double dNowMs)
{
    // A move of no length counts as finished, which also avoids dividing by zero. A 300 ms move
    // begun at 1000 is at 0.5 at 1150.
    return dMoveMs <= 0.0 ? 1.0 : std::clamp((dNowMs - dStartMs) / dMoveMs, 0.0, 1.0);
}
}  // namespace

void PutDownMoves::Follow(GameTable& table, double dNowMs, double dMoveMs)
{
    // The revision is read before the lists, so an Add that slips in between is caught next frame.
    const uint32_t nRevision = table.m_PutDowns.Revision();
    // The flag is needed because a matching revision number alone can't tell "already followed"
    // from "never followed" or "just cleared".
    if (m_bFollowing && nRevision == m_nRevision) {
        return;
    }
    m_nRevision = nRevision;
    m_bFollowing = true;
    for (int32_t p = 0; p < kMaxPlayers; ++p) {
        const std::vector<int32_t> anIds = table.m_PutDowns.Ids(p);
        std::vector<Move>& aMoves = m_aMoves[p];
        // The size test comes first because std::equal reads as many ids as there are moves. With
        // 5, 9 followed, a record of 5, 9, 12 starts only 12, while a record of 7 drops both and
        // starts 7.
        const bool bContinues = aMoves.size() <= anIds.size() &&
                                std::equal(aMoves.begin(), aMoves.end(), anIds.begin(),
                                           [](const Move& move, int32_t nId) { return move.nId == nId; });
        if (!bContinues) {
            aMoves.clear();
        }
        for (size_t i = aMoves.size(); i < anIds.size(); ++i) {
            // The pose is captured now because Draw will overwrite the piece's own position and
            // angles.
            aMoves.push_back({anIds[i], PoseOf(table.GetPiece(anIds[i])), dNowMs, dMoveMs});
        }
    }
}

Status PutDownMoves::Draw(Device* pDevice, GameTable& table, double dNowMs)
{
    for (int32_t p = 0; p < kMaxPlayers; ++p) {
        const std::vector<Move>& aMoves = m_aMoves[p];
        for (size_t i = 0; i < aMoves.size(); ++i) {
            const int32_t nIndex = static_cast<int32_t>(i);
            // Only the last piece of a player's list gets the tipped pose. Once another follows
            // it, its destination becomes the flat slot.
            const PiecePose pose = PoseAt(aMoves[i], Destination(p, nIndex, i + 1 == aMoves.size()), dNowMs);
            Piece& piece = table.GetPiece(aMoves[i].nId);
            piece.SetPosition(pose.vPosition);
            piece.SetAngleX(pose.fAngleX);
            piece.SetAngleY(pose.fAngleY);
            piece.SetSpin(pose.fSpin);
            piece.ApplyWorldTransform(pDevice);
            piece.DrawMesh(pDevice);
        }
    }
    return S_OK;
}

void PutDownMoves::Clear()
{
    for (std::vector<Move>& aMoves : m_aMoves) {
        aMoves.clear();
    }
    // Makes the next Follow read the record even if its revision hasn't changed; otherwise the
    // rows would stay empty.
    m_bFollowing = false;
}

int32_t PutDownMoves::Count() const
{
    size_t nCount = 0;
    for (const std::vector<Move>& aMoves : m_aMoves) {
        nCount += aMoves.size();
    }
    return static_cast<int32_t>(nCount);
}

bool PutDownMoves::IsMoving(double dNowMs) const
{
    for (const std::vector<Move>& aMoves : m_aMoves) {
        for (const Move& move : aMoves) {
            if (Progress(move.dStartMs, move.dMoveMs, dNowMs) < 1.0) {
                return true;
            }
        }
    }
    return false;
}

// Eased in and out along the straight line, with a hop over it; exactly the destination at the end.
PiecePose PutDownMoves::PoseAt(const Move& move, const PiecePose& to, double dNowMs)
{
    const double t = Progress(move.dStartMs, move.dMoveMs, dNowMs);
    // Returning the destination itself avoids the rounding that blending could leave, and lets a
    // landed piece follow a changed destination at once.
    if (t >= 1.0) {
        return to;
    }
    // Starts and ends at zero speed: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5, where the
    // sine below reaches 1 and the hop its full 10.
    const float s = static_cast<float>(t * t * (3.0 - 2.0 * t));
    const PiecePose& from = move.from;
    PiecePose pose;
    pose.vPosition = {
        Mix(from.vPosition.x, to.vPosition.x, s),
        Mix(from.vPosition.y, to.vPosition.y, s) + kHop * std::sin(std::numbers::pi_v<float> * s),
        Mix(from.vPosition.z, to.vPosition.z, s)};
    pose.fAngleX = MixAngle(from.fAngleX, to.fAngleX, s);
    pose.fAngleY = MixAngle(from.fAngleY, to.fAngleY, s);
    pose.fSpin = MixAngle(from.fSpin, to.fSpin, s);
    return pose;
}
