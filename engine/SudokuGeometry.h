#pragma once

#include <array>
#include <cstdint>

// The board's fixed shape, shared by the grid and the solvers. Cells are
// numbered 0-80 in reading order. Units are numbered 0-8 for the rows, 9-17
// for the columns and 18-26 for the boxes, the boxes left to right and then
// down. A set of digits is a mask with bit d-1 standing for digit d.
namespace SudokuGeometry {

inline constexpr int kCells = 81;
inline constexpr int kUnits = 27;
inline constexpr std::uint16_t kAllDigits = 0x1FF;

// 0-8, left to right and then down.
constexpr int BoxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

// The unit numbers of a cell's row, column and box.
struct CellUnits {
    std::uint8_t row;
    std::uint8_t column;
    std::uint8_t box;
};

inline constexpr std::array<CellUnits, kCells> kCellUnits = [] {
    std::array<CellUnits, kCells> units{};
    for (int cell = 0; cell < kCells; ++cell) {
        units[cell] = {static_cast<std::uint8_t>(cell / 9), static_cast<std::uint8_t>(9 + cell % 9),
                       static_cast<std::uint8_t>(18 + BoxOf(cell))};
    }
    return units;
}();

// The nine cells of each unit in reading order.
inline constexpr std::array<std::array<std::uint8_t, 9>, kUnits> kUnitCells = [] {
    std::array<std::array<std::uint8_t, 9>, kUnits> cells{};
    std::array<int, kUnits> filled{};
    for (int cell = 0; cell < kCells; ++cell) {
        for (const int unit : {kCellUnits[cell].row, kCellUnits[cell].column, kCellUnits[cell].box})
            cells[unit][filled[unit]++] = static_cast<std::uint8_t>(cell);
    }
    return cells;
}();

// The twenty other cells that share a unit with each cell, in reading order.
inline constexpr std::array<std::array<std::uint8_t, 20>, kCells> kPeers = [] {
    std::array<std::array<std::uint8_t, 20>, kCells> peers{};
    for (int cell = 0; cell < kCells; ++cell) {
        int count = 0;
        for (int other = 0; other < kCells; ++other) {
            const bool sameRow = other / 9 == cell / 9;
            const bool sameColumn = other % 9 == cell % 9;
            if (other != cell && (sameRow || sameColumn || BoxOf(other) == BoxOf(cell)))
                peers[cell][count++] = static_cast<std::uint8_t>(other);
        }
    }
    return peers;
}();

} // namespace SudokuGeometry
