#include "EngineTestSupport.h"

#include "PuzzleSets.h"
#include "ReferenceEngine.h"
#include "SudokuSolver.h"

#include <algorithm>
#include <sstream>

namespace {

// Placements the plain search may make before a solve is left uncompared;
// past that it can run for minutes.
constexpr std::int64_t kSearchBudget = 3000;

// Every answer the grid gives, inside the board and just outside it; empty
// when both grids agree.
std::string Differences(const SudokuGrid& engine, const ReferenceGrid& reference)
{
    std::ostringstream out;
    for (int r = -1; r <= 9; ++r) {
        for (int c = -1; c <= 9; ++c) {
            if (engine.GetCellValue(r, c) != reference.GetCellValue(r, c))
                out << "value " << r << "," << c << "; ";
            if (engine.IsCellGiven(r, c) != reference.IsCellGiven(r, c))
                out << "given " << r << "," << c << "; ";
            if (engine.GetCellCandidates(r, c) != reference.GetCellCandidates(r, c))
                out << "candidates " << r << "," << c << "; ";
            for (int v = -1; v <= 10; ++v) {
                if (engine.IsValidMove(r, c, v) != reference.IsValidMove(r, c, v))
                    out << "valid move " << r << "," << c << "," << v << "; ";
            }
        }
    }
    if (engine.IsComplete() != reference.IsComplete())
        out << "complete; ";
    if (engine.IsConsistent() != reference.IsConsistent())
        out << "consistent; ";
    if (engine.SaveToString() != reference.SaveToString())
        out << "text " << engine.SaveToString() << " vs " << reference.SaveToString();
    return out.str();
}

// Texts of every kind the reader may meet: puzzles (often clashing), loose
// formatting, multi-byte and broken UTF-8, binary bytes, wrong lengths.
std::string RandomText(SeededSource& rng, const std::string& current)
{
    static const std::vector<std::string> kCellPieces{
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "x", "\t", "\r", std::string(1, '\0'),
        "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x9F\x98", "\xEF\xBC\x95", "\xFF", "\x80", "\xC0\xB0",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xC2\xA0"};
    static const std::vector<std::string> kRemoved{" ", kNativeLineEnd, "  ", kNativeLineEnd + kNativeLineEnd};
    static const std::vector<std::string> kEnds{"", " ", "\n", "\r\n", "\t", "\v\f", " \t\r\n"};
    const auto pick = [&](const std::vector<std::string>& pieces) {
        return pieces[static_cast<std::size_t>(rng.Draw(0, static_cast<std::int64_t>(pieces.size()) - 1))];
    };

    switch (rng.Draw(0, 5)) {
    case 0: {  // the current puzzle with a few digits changed
        std::string text = current;
        for (auto n = rng.Draw(0, 6); n > 0; --n)
            text[static_cast<std::size_t>(rng.Draw(0, 80))] = static_cast<char>('0' + rng.Draw(0, 9));
        return text;
    }
    case 1: {  // a sparse puzzle, digits anywhere
        std::string text(81, rng.Draw(0, 1) ? '0' : '.');
        for (auto n = rng.Draw(0, 20); n > 0; --n)
            text[static_cast<std::size_t>(rng.Draw(0, 80))] = static_cast<char>('1' + rng.Draw(0, 8));
        return text;
    }
    case 2:
    case 3: {  // about 81 cells of any kind, loosely typed
        std::string text = pick(kEnds);
        const auto cells = 81 + (rng.Draw(0, 3) == 0 ? rng.Draw(-2, 2) : 0);
        for (std::int64_t i = 0; i < cells; ++i) {
            text += rng.Draw(0, 2) == 0 ? pick(kCellPieces) : std::string(1, static_cast<char>('0' + rng.Draw(0, 9)));
            if (rng.Draw(0, 8) == 0)
                text += pick(kRemoved);
        }
        return text + pick(kEnds);
    }
    case 4: {  // raw bytes
        std::string text(static_cast<std::size_t>(rng.Draw(0, 200)), '\0');
        for (char& ch : text)
            ch = static_cast<char>(rng.Draw(0, 255));
        return text;
    }
    default:
        return rng.Draw(0, 1) ? std::string() : pick(kEnds) + pick(kEnds);
    }
}

TEST(Differential, EngineAnswersLikeThePlainRulesStepByStep)
{
    int solvesCompared = 0;
    int solvesFailed = 0;
    for (std::uint64_t sequence = 1; sequence <= 100; ++sequence) {
        SeededSource rng(sequence * 7919);
        SudokuGrid engine;
        ReferenceGrid reference;
        std::string lastStep = "new grid";
        for (int step = 0; step < 40; ++step) {
            const auto r = rng.Draw(-1, 9);
            const auto c = rng.Draw(-1, 9);
            const auto kind = rng.Draw(0, 99);
            std::ostringstream what;
            if (kind < 30) {
                const auto v = rng.Draw(-1, 10);
                what << "set " << r << "," << c << " to " << v;
                EXPECT_EQ(engine.SetCellValue(r, c, v), reference.SetCellValue(r, c, v)) << what.str();
            } else if (kind < 50) {
                const auto candidates = reference.GetCellCandidates(r, c);
                const auto v = candidates.empty() ? 0 : candidates[static_cast<std::size_t>(
                                                       rng.Draw(0, static_cast<std::int64_t>(candidates.size()) - 1))];
                what << "enter " << r << "," << c << " = " << v;
                EXPECT_EQ(engine.SetCellValue(r, c, v), reference.SetCellValue(r, c, v)) << what.str();
            } else if (kind < 58) {
                what << "clear " << r << "," << c;
                EXPECT_EQ(engine.SetCellValue(r, c, 0), reference.SetCellValue(r, c, 0)) << what.str();
            } else if (kind < 62) {
                what << "clear entries";
                engine.ClearUserEntries();
                reference.ClearUserEntries();
            } else if (kind < 77) {
                const std::string text = RandomText(rng, engine.SaveToString());
                what << "load text of " << text.size() << " bytes";
                EXPECT_EQ(engine.LoadFromString(text), reference.LoadFromString(text)) << what.str();
            } else if (kind < 85) {
                const auto seed = static_cast<std::uint64_t>(rng.Draw(0, 1 << 30));
                what << "generate with seed " << seed;
                SeededSource engineSource(seed);
                SeededSource referenceSource(seed);
                {
                    ScopedRandomSource scoped(engineSource);
                    engine.GenerateNewPuzzle();
                }
                {
                    ScopedRandomSource scoped(referenceSource);
                    reference.GenerateNewPuzzle();
                }
                // Both took the same number of draws.
                EXPECT_EQ(engineSource.Draw(0, 1 << 30), referenceSource.Draw(0, 1 << 30)) << what.str();
            } else {
                const std::string before = engine.SaveToString();
                what << "solve " << before;
                SudokuSolver solver;
                const bool solved = solver.SolvePuzzle(&engine);
                const ReferenceOutcome expected = ReferenceSolve(&reference, kSearchBudget);
                if (expected == ReferenceOutcome::OutOfSteps) {
                    // The plain search left its grid half-searched; the
                    // outcome still has to be the one it would reach.
                    const ReferenceResult result = ReferenceSolveText(before, 0);
                    EXPECT_EQ(solved, result.solved) << what.str();
                    EXPECT_EQ(engine.SaveToString(), result.after) << what.str();
                    reference.CopyFrom(engine);
                } else {
                    ++solvesCompared;
                    solvesFailed += expected == ReferenceOutcome::Failed;
                    EXPECT_EQ(solved, expected == ReferenceOutcome::Solved) << what.str();
                }
            }
            const std::string differences = Differences(engine, reference);
            ASSERT_EQ(differences, "") << "sequence " << sequence << ", step " << step << ": " << what.str()
                                       << " (after " << lastStep << ")";
            lastStep = what.str();
        }
    }
    // The comparison is only worth something if solves of both outcomes ran.
    EXPECT_GE(solvesCompared - solvesFailed, 20);
    EXPECT_GE(solvesFailed, 20);
}

// Boards that take the solver's rarer ways: sparse boards with many
// solutions, of which the smallest in reading order must be kept, or with
// none, and 17-given puzzles with one wrong given. Where the plain search
// runs out of its budget, the expected outcome comes from the independent
// count and the plain sweeps.
TEST(Differential, SolvesLikeThePlainSolverOnSparseAndWrongGivenBoards)
{
    std::vector<std::string> boards;
    for (const auto& set : {PuzzleSets::Sparse(90, 4242, 5, 30), PuzzleSets::Sparse(90, 4343, 26, 36)})
        boards.insert(boards.end(), set.begin(), set.end());
    std::vector<std::string> seventeen = PuzzleSets::SeventeenGiven();
    seventeen.resize(std::min<std::size_t>(seventeen.size(), 30));
    const std::vector<std::string> wrong = PuzzleSets::OneWrongGiven(seventeen, 2);
    boards.insert(boards.end(), wrong.begin(), wrong.end());

    int bySearch = 0;
    int several = 0;
    int none = 0;
    for (const std::string& board : boards) {
        // A smaller budget than above: the plain search still finishes on
        // many of these boards, and the others need no more time.
        const ReferenceResult expected = ReferenceSolveText(board, 300);
        bySearch += expected.bySearch;
        const int solutions = ReferenceCountSolutions(board, 2, nullptr);
        several += solutions >= 2;
        none += solutions == 0;
        SudokuGrid engine;
        ASSERT_TRUE(engine.LoadFromString(board));
        SudokuSolver solver;
        EXPECT_EQ(solver.SolvePuzzle(&engine), expected.solved) << board;
        EXPECT_EQ(engine.SaveToString(), expected.after) << board;
    }
    // Each way has to be taken often enough to mean something.
    EXPECT_GE(bySearch, 40);
    EXPECT_GE(several, 100);
    EXPECT_GE(none, 60);
}

} // namespace
