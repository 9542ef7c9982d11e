#pragma once
// What a prize chest gives; the index into the prize weights ("get_prize_configs").
namespace pw {

enum class PrizeType { Skin = 0, Decor = 1 };

}  // namespace pw
