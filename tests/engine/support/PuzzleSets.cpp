/*
 * Builds lists of 81-character board texts from four origins: a puzzle file, boards derived from
 * other boards, seeded random generation and a fixed table. OneWrongGiven leans on the reference
 * engine, not on SolutionSearch, to learn a puzzle's solution, so a mistake in SolutionSearch
 * cannot shape the boards. Randomness comes from explicitly seeded sources. ToCells and ToText
 * convert between the texts and the array form the searches take.
 */
#include "PuzzleSets.h"

#include "ReferenceEngine.h"
#include "SeededSource.h"
#include "SudokuGrid.h"

#include <fstream>
#include <stdexcept>

namespace PuzzleSets {

std::vector<std::string> ReadFile(const std::string& path)
{
    // A file that cannot be opened makes the first getline fail, so the loop is skipped and the
    // list stays empty.
    std::vector<std::string> puzzles;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::string cells;
        for (const char ch : line) {
            if (ch >= '0' && ch <= '9')
                cells += ch;
            else if (ch == '.')
                cells += '0';
        }
        // The length is checked after filtering, so separators or a trailing carriage return do no
        // harm, but digits in a remark on the same line count as cells and make the line too long.
        if (cells.size() == 81)
            puzzles.push_back(cells);
    }
    return puzzles;
}

std::vector<std::string> SeventeenGiven()
{
    // The path macro must expand to a string literal, because the message below is joined from
    // adjacent literals. The file is read again on every call.
    const std::vector<std::string> puzzles = ReadFile(BRENLOW_SEVENTEEN_FILE);
    if (puzzles.empty())
        throw std::runtime_error("no puzzles in " BRENLOW_SEVENTEEN_FILE);
    return puzzles;
}

// With exactly one solution, any other digit in an empty cell rules that solution out, which is
// why puzzles with none or several are skipped. The limit of 2 is enough to tell one solution from
// more.
std::vector<std::string> OneWrongGiven(const std::vector<std::string>& puzzles, int perPuzzle)
{
    std::vector<std::string> boards;
    for (const std::string& puzzle : puzzles) {
        std::string solution;
        if (ReferenceCountSolutions(puzzle, 2, &solution) != 1)
            continue;
        std::vector<int> empty;
        for (int cell = 0; cell < 81; ++cell) {
            if (puzzle[cell] == '0')
                empty.push_back(cell);
        }
        // Loaded once per puzzle and then only queried, so every k tests its digits against the
        // original givens and not against an earlier wrong digit.
        ReferenceGrid grid;
        grid.LoadFromString(puzzle);
        for (int k = 0; k < perPuzzle; ++k) {
            // Walk on from the spread-out start until a cell takes a wrong digit.
            const auto start = empty.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(perPuzzle);
            // With 64 empty cells and perPuzzle 4 the walks start at indexes 0, 16, 32 and 48. A
            // walk does not wrap round: if no cell from its start to the end takes a wrong digit,
            // that k adds no board. Two walks may also stop at the same cell and give equal
            // boards.
            for (std::size_t i = start; i < empty.size(); ++i) {
                const int cell = empty[i];
                char wrong = 0;
                for (int digit = 1; digit <= 9 && wrong == 0; ++digit) {
                    if ('0' + digit != solution[cell] && grid.IsValidMove(cell / 9, cell % 9, digit))
                        wrong = static_cast<char>('0' + digit);
                }
                if (wrong != 0) {
                    std::string board = puzzle;
                    board[cell] = wrong;
                    boards.push_back(board);
                    break;
                }
            }
        }
    }
    return boards;
}

std::vector<std::string> Generated(int count, std::uint64_t firstSeed)
{
    std::vector<std::string> puzzles;
    for (int i = 0; i < count; ++i) {
        // A new source for each puzzle: Generated(3, 10) uses seeds 10, 11 and 12. It is declared
        // before the scope object, so it is destroyed after it.
        SeededSource source(firstSeed + static_cast<std::uint64_t>(i));
        ScopedRandomSource scoped(source);
        SudokuGrid grid;
        grid.GenerateNewPuzzle();
        puzzles.push_back(grid.SaveToString());
    }
    return puzzles;
}

std::vector<std::string> Sparse(int count, std::uint64_t seed, int fewestEntries, int mostEntries)
{
    // One source runs through all the boards, so changing the number or order of draws for one
    // board changes those after it.
    SeededSource source(seed);
    std::vector<std::string> boards;
    for (int i = 0; i < count; ++i) {
        SudokuGrid grid;
        // n counts attempts, not entries: the result of SetCellValue is ignored and nothing is
        // drawn again. Cell 42 is row 4, column 6.
        for (auto n = source.Draw(fewestEntries, mostEntries); n > 0; --n) {
            const auto cell = source.Draw(0, 80);
            grid.SetCellValue(cell / 9, cell % 9, source.Draw(1, 9));
        }
        boards.push_back(grid.SaveToString());
    }
    return boards;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A new entry needs all 81 characters, since ToCells reads a short text as ending in
// empty cells.
const std::vector<std::string>& Hard()
{
    static const std::vector<std::string> boards{
        // No solution, about 20 givens: each once froze the window for up
        // to most of a second while the search proved it.
        "000040000000500000000001900000030560000080129000020038000000006000690000500013280",
        "000040000000570000000001900000000500000080029000026008000000006000600010500003280",
        "000040000000170000000000900030000520000085069000006038000000006700600310000001280",
        "000040003000570000000000900030000500002085069000006008000000006000600015000001280",
        "000040003000570000000000900003000500000085069000006008000000006000600010000051280",
        "100000002090400850006000700050903000000020000000850040700000600030009080002000001",
        // Well-known hard puzzles and boards a fuzzer found slow (the last
        // has no solution).
        "000520000090003004000000700010000040080045300600010008702000000008000032040080010",
        "100000002090400050006000700050903000000020000000850040700000600030009080002000001",
        "800000000013600000070090200050007000000045700000100030001000068008000010090000400",
        "800000000003600000070090200050007000000045700000100030001000068008500010090000400",
        // 17 givens whose solutions lie far along the plain search order,
        // and the same with one wrong given.
        "000000010400000000020000000000050407008000300001090000300400200050100000000806000",
        "000000000000003085001020000000507000004000100090000000500000073002010000000040009",
        "000000000000003085001020000000507000004000100090000000500000073002010000010040009",
        "000000010400000000020000000000050407008000300001090000300400200050100000010806000",
        "000000010400000000020000000000050407008000300001090000300400200050100000000806030",
        // Random sparse boards that once needed the deepest searches.
        "002000000000010000000000070000080000000060000008000000016000705300804000000000000",
        "000006000000000000900000000300000000700000000000000000000000000000190073005000000",
        "000036000210000000000000000000000008100000000000040070000501402070000000060000000",
        "000000060600000000200000000900000070000003000000480900000129000006000000050000000",
        "004300200000000400000000010020004000030068000089200060500000000000032800001000000",
        "090700000000150080000900400000000020005090070000570009000000003006001000000000000",
        "000007000000000080000080000200000000000000000000000200050012900040006000008070000",
        "008009000000000016900001000000000207700090000060700000000600108025000000000084003",
        "000700000000000000000000006000000000000000000000000000000000000000000074000000068",
        "000000000000200000000603040340900060005030000000000005000000501002009000050028000",
    };
    return boards;
}

SolutionSearch::Cells ToCells(const std::string& text)
{
    // Zeroed first, so cells beyond a short text stay empty; characters beyond the last cell are
    // ignored.
    SolutionSearch::Cells cells{};
    for (std::size_t i = 0; i < cells.size() && i < text.size(); ++i)
        cells[i] = static_cast<std::uint8_t>(text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0);
    return cells;
}

std::string ToText(const SolutionSearch::Cells& cells)
{
    // Expects values 0 to 9, which give one character each. A '.' passed through ToCells comes
    // back as '0'.
    std::string text(cells.size(), '0');
    for (std::size_t i = 0; i < cells.size(); ++i)
        text[i] = static_cast<char>('0' + cells[i]);
    return text;
}

} // namespace PuzzleSets
