/*
 * Picks, sells and remembers solution hints, keyed by board. Buy passes through Offered and then
 * Next, and both depend on the indices that earlier purchases stored under the board's key.
 */
#include "level/HintBook.h"

#include <algorithm>

namespace pw {

HintBook& HintBook::Session() {
    static HintBook book;
    return book;
}

BuiltPiece HintBook::AsPiece(const SolutionMove& move) {
    if (move.isBar()) return {move.piece, move.slot, -1, -1};
    return {move.piece, "", move.x, move.y};
}

std::vector<std::size_t> HintBook::Revealed(const std::string& key) const {
    auto at = _revealed.find(key);
    // Looking up with find leaves the map unchanged, so a board without purchases yields an empty
    // list and gains no entry.
    return at == _revealed.end() ? std::vector<std::size_t>{} : at->second;
}

std::optional<std::size_t> HintBook::Next(const Board& board, const Build& current) const {
    if (!board.solution) return std::nullopt;
    const std::vector<std::size_t> shown = Revealed(board.key);
    // The lowest eligible index wins: with three moves, 0 revealed and 1 already placed, the
    // result is 2.
    for (std::size_t i = 0; i < board.solution->size(); ++i) {
        if (std::find(shown.begin(), shown.end(), i) != shown.end()) continue;
        // A piece the player has already put where the solution has it needs no hint.
        const BuiltPiece piece = AsPiece((*board.solution)[i]);
        if (std::find(current.begin(), current.end(), piece) != current.end()) continue;
        return i;
    }
    return std::nullopt;
}

bool HintBook::Offered(const Board& board, const Build& current) const {
    // One loss is refused, two pass; a null solution still ends in false through Next.
    if (board.tutorial || board.losses < LOSSES_FOR_HINT) return false;
    return Next(board, current).has_value();
}

std::optional<std::size_t> HintBook::Buy(const Board& board, const Build& current, int price,
                                         const std::function<bool(int)>& spend) {
    if (!Offered(board, current)) return std::nullopt;
    const std::optional<std::size_t> next = Next(board, current);
    // spend comes last in this test, so the price is charged only once a piece is found, and the
    // index is recorded only after spend succeeds.
    if (!next || !spend || !spend(price)) return std::nullopt;
    _revealed[board.key].push_back(*next);
    return next;
}

}  // namespace pw
