/*
 * Holds the fixed layout of the pipe puzzle as compile-time data. Minigame16Snake makes one
 * CPipeNode from each row, then turns the neighbour indices into pointers between the nodes. A
 * row's position in the table is the segment's identity: the neighbour lists, the two inlet
 * constants and the picture numbers all depend on it, so a row cannot be inserted, removed or
 * moved without renumbering those.
 */
#pragma once
// The boulevard's pipe network: where each segment's pictures stand, what it
// must end holding, and the segments liquid can flow on to from it. The
// lists are one-way where the pipes are (4 reaches 5 but not back) and are
// used exactly as written; 33 lists itself, which changes nothing. Segment
// i shows picture i + 1.
#include "game/minigames/mg16_snake/pipe_kinds.h"

namespace Game {

// Each row needs three of these because its pictures do not line up exactly: in row 2 the segment
// stands at y 146, the glow at 147 and the liquid at 151.
struct PipePoint {
    int x;
    int y;
};

struct PipeSegmentRow {
    // The goal, not the starting content. IsNetworkSolved wants a green or yellow segment open and
    // holding that colour, and a kNone segment closed and empty.
    PipeLiquid kind;
    PipePoint segment;
    PipePoint glow;
    PipePoint liquid;
    // Must equal the number of indices written in the row, from 0 to 8. Too small a count drops
    // the last links, and too large a one adds false links to segment 0. Rows 15, 35 and 53
    // already use all eight places.
    int neighbourCount;
    // Indices into kPipeNetwork, each from 0 to 68. Places left out of a row become 0, which is
    // itself a real segment, so the count alone tells where the list ends. Row 0 holds 20 and 1,
    // then six zeros that mean nothing.
    int neighbours[kMaxPipeNeighbours];
};

// Sizes the array and bounds the loops that build and link the nodes. Extra rows would fail to
// compile, but missing ones would be filled with zeros and become green segments at 0, 0 that no
// list reaches.
inline constexpr int kPipeSegments = 69;
// Green starts here and can go on to 20 or 1. The row is of kind kNone, so the inlet has to be
// opened for the pour and closed again before the network counts as solved.
inline constexpr int kGreenInlet = 0;
// Yellow starts here and can go on to 37, 36 or 39. This inlet too must end closed and empty.
inline constexpr int kYellowInlet = 38;

// Eight rows end green, eleven yellow and the other fifty empty. Most of the way from an inlet is
// therefore only a passage: green can reach 10 through 0, 1, 2, 4 and 14, and those five must be
// closed afterwards while 10 stays open.
inline constexpr PipeSegmentRow kPipeNetwork[kPipeSegments] = {
    {PipeLiquid::kNone, {307, 246}, {307, 246}, {308, 248}, 2, {20, 1}},
    {PipeLiquid::kNone, {343, 112}, {344, 113}, {345, 114}, 3, {0, 2, 20}},
    {PipeLiquid::kNone, {398, 146}, {398, 147}, {399, 151}, 4, {1, 3, 4, 21}},
    {PipeLiquid::kNone, {438, 108}, {438, 108}, {439, 109}, 3, {2, 4, 5}},
    {PipeLiquid::kNone, {480, 140}, {480, 140}, {481, 141}, 6, {2, 3, 5, 6, 14, 22}},
    {PipeLiquid::kNone, {476, 43}, {476, 43}, {477, 44}, 3, {3, 6, 7}},
    {PipeLiquid::kNone, {529, 74}, {529, 74}, {532, 75}, 4, {4, 5, 7, 8}},
    {PipeLiquid::kNone, {633, 36}, {634, 36}, {635, 37}, 3, {5, 6, 9}},
    {PipeLiquid::kNone, {620, 87}, {620, 87}, {621, 88}, 5, {6, 9, 11, 10, 14}},
    {PipeLiquid::kNone, {668, 41}, {668, 41}, {669, 42}, 5, {7, 8, 11, 12, 13}},
    {PipeLiquid::kGreen, {663, 130}, {663, 131}, {664, 132}, 4, {14, 8, 11, 15}},
    {PipeLiquid::kGreen, {761, 119}, {761, 119}, {763, 120}, 5, {8, 9, 12, 15, 10}},
    {PipeLiquid::kGreen, {809, 119}, {810, 119}, {811, 120}, 4, {11, 9, 17, 15}},
    {PipeLiquid::kNone, {839, 58}, {839, 58}, {840, 59}, 3, {9, 18, 19}},
    {PipeLiquid::kNone, {553, 164}, {554, 164}, {556, 165}, 4, {4, 8, 10, 15}},
    {PipeLiquid::kNone, {617, 156}, {617, 156}, {618, 157}, 8, {14, 10, 11, 12, 16, 27, 26, 25}},
    {PipeLiquid::kNone, {773, 188}, {773, 188}, {773, 188}, 4, {15, 17, 32, 27}},
    {PipeLiquid::kGreen, {856, 149}, {856, 150}, {857, 150}, 5, {12, 16, 18, 34, 33}},
    {PipeLiquid::kNone, {884, 142}, {885, 143}, {887, 144}, 5, {13, 19, 35, 34, 17}},
    {PipeLiquid::kNone, {965, 142}, {965, 143}, {966, 144}, 4, {13, 18, 35, 36}},
    {PipeLiquid::kNone, {341, 275}, {341, 276}, {342, 277}, 4, {0, 1, 21, 64}},
    {PipeLiquid::kNone, {397, 274}, {397, 274}, {398, 275}, 4, {20, 2, 63, 65}},
    {PipeLiquid::kNone, {479, 258}, {480, 258}, {481, 259}, 4, {63, 62, 23, 4}},
    {PipeLiquid::kYellow, {543, 262}, {543, 262}, {544, 263}, 3, {22, 24, 28}},
    {PipeLiquid::kYellow, {546, 231}, {546, 232}, {547, 233}, 5, {4, 14, 25, 23, 28}},
    {PipeLiquid::kYellow, {594, 218}, {594, 218}, {595, 219}, 3, {24, 26, 15}},
    {PipeLiquid::kYellow, {672, 220}, {672, 220}, {673, 221}, 5, {24, 25, 15, 27, 30}},
    {PipeLiquid::kYellow, {744, 221}, {744, 221}, {745, 222}, 4, {26, 15, 16, 31}},
    {PipeLiquid::kYellow, {571, 285}, {571, 285}, {572, 286}, 4, {62, 61, 29, 23}},
    {PipeLiquid::kYellow, {655, 287}, {655, 287}, {656, 288}, 5, {61, 28, 30, 32, 56}},
    {PipeLiquid::kYellow, {702, 275}, {702, 275}, {704, 276}, 4, {29, 26, 31, 32}},
    {PipeLiquid::kYellow, {760, 254}, {761, 255}, {762, 256}, 3, {30, 27, 32}},
    {PipeLiquid::kNone, {719, 250}, {720, 250}, {722, 251}, 4, {31, 16, 33, 56}},
    {PipeLiquid::kGreen, {779, 298}, {779, 299}, {780, 300}, 5, {32, 17, 56, 33, 34}},
    {PipeLiquid::kNone, {864, 266}, {865, 267}, {866, 268}, 5, {46, 33, 17, 18, 35}},
    {PipeLiquid::kNone, {864, 238}, {865, 239}, {866, 240}, 8, {45, 34, 18, 19, 36, 37, 41, 42}},
    {PipeLiquid::kNone, {973, 219}, {973, 221}, {974, 222}, 4, {35, 19, 37, 38}},
    {PipeLiquid::kNone, {954, 311}, {954, 311}, {955, 312}, 5, {35, 36, 38, 39, 40}},
    {PipeLiquid::kNone, {1021, 319}, {1021, 322}, {1022, 323}, 3, {37, 36, 39}},
    {PipeLiquid::kNone, {991, 404}, {991, 404}, {992, 405}, 3, {38, 37, 40}},
    {PipeLiquid::kNone, {948, 412}, {949, 413}, {950, 413}, 4, {43, 41, 37, 39}},
    {PipeLiquid::kNone, {904, 419}, {904, 419}, {905, 420}, 5, {35, 37, 40, 43, 42}},
    {PipeLiquid::kNone, {853, 457}, {853, 457}, {854, 458}, 5, {43, 44, 45, 35, 41}},
    {PipeLiquid::kNone, {878, 523}, {879, 523}, {880, 524}, 4, {44, 42, 41, 40}},
    {PipeLiquid::kNone, {842, 523}, {842, 523}, {843, 524}, 4, {43, 42, 45, 48}},
    {PipeLiquid::kNone, {822, 453}, {822, 454}, {823, 455}, 5, {42, 44, 48, 47, 46}},
    {PipeLiquid::kNone, {780, 371}, {780, 372}, {781, 374}, 5, {33, 34, 45, 47, 55}},
    {PipeLiquid::kNone, {757, 448}, {757, 449}, {758, 451}, 6, {48, 45, 46, 55, 54, 51}},
    {PipeLiquid::kNone, {785, 531}, {785, 532}, {786, 533}, 4, {44, 45, 47, 49}},
    {PipeLiquid::kNone, {644, 574}, {644, 574}, {645, 575}, 4, {48, 51, 50, 52}},
    {PipeLiquid::kYellow, {648, 563}, {648, 563}, {649, 564}, 4, {49, 51, 52, 53}},
    {PipeLiquid::kNone, {710, 548}, {710, 549}, {711, 549}, 4, {50, 49, 47, 53}},
    {PipeLiquid::kNone, {593, 567}, {593, 568}, {594, 569}, 4, {49, 50, 53, 68}},
    {PipeLiquid::kGreen, {580, 535}, {580, 535}, {581, 536}, 8, {52, 50, 51, 54, 57, 58, 59, 68}},
    {PipeLiquid::kGreen, {712, 457}, {713, 457}, {714, 457}, 5, {53, 47, 46, 55, 57}},
    {PipeLiquid::kNone, {704, 408}, {704, 409}, {705, 410}, 5, {54, 47, 46, 56, 57}},
    {PipeLiquid::kGreen, {640, 381}, {640, 381}, {641, 382}, 7, {29, 32, 33, 55, 57, 58, 61}},
    {PipeLiquid::kYellow, {663, 431}, {664, 431}, {664, 432}, 5, {53, 54, 55, 56, 58}},
    {PipeLiquid::kNone, {627, 475}, {627, 476}, {628, 477}, 5, {53, 57, 56, 60, 61}},
    {PipeLiquid::kNone, {571, 518}, {572, 518}, {573, 521}, 4, {53, 58, 60, 68}},
    {PipeLiquid::kNone, {571, 406}, {571, 406}, {572, 408}, 5, {59, 58, 61, 62, 68}},
    {PipeLiquid::kNone, {583, 355}, {583, 355}, {584, 356}, 5, {60, 56, 29, 28, 62}},
    {PipeLiquid::kNone, {514, 347}, {514, 347}, {515, 349}, 6, {60, 61, 22, 63, 66, 68}},
    {PipeLiquid::kNone, {450, 342}, {451, 342}, {452, 344}, 4, {62, 22, 21, 65}},
    {PipeLiquid::kNone, {363, 420}, {363, 420}, {364, 421}, 3, {20, 65, 67}},
    {PipeLiquid::kNone, {424, 425}, {424, 425}, {425, 426}, 5, {64, 21, 63, 66, 67}},
    {PipeLiquid::kNone, {461, 469}, {461, 470}, {464, 471}, 4, {65, 62, 68, 67}},
    {PipeLiquid::kNone, {382, 488}, {382, 489}, {383, 489}, 4, {64, 65, 66, 68}},
    {PipeLiquid::kNone, {466, 489}, {466, 490}, {467, 491}, 7, {67, 66, 62, 60, 59, 53, 52}},
};

} // namespace Game
