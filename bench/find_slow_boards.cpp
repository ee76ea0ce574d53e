// Looks for boards on which the solution search takes longest: a hill climb
// over small edits of a board (add, remove or change one given, never
// breaking a rule), scored by solve time (the fastest of three runs, so that
// an interruption does not count as the board's cost). It starts from sparse
// random boards, 17-given puzzles with and without a wrong given, and any
// boards given in files, and writes the slowest it met, slowest first.
//
//   find_slow_boards [--seconds N] [--seed S] [--keep K] [--out FILE]
//                    [--seventeen FILE] [start files...]
//
// With --seconds 0 it only ranks the boards of the start files.
// Not run by CI; run it for a while on a quiet core (taskset) and keep its
// output as bench/data/slow_boards.txt.
#include "PuzzleSets.h"
#include "SolutionSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Cells = SolutionSearch::Cells;
using PuzzleSets::ToCells;
using PuzzleSets::ToText;
using Clock = std::chrono::steady_clock;



bool Fits(const Cells& c, int cell, int digit)
{
    const int r = cell / 9, col = cell % 9;
    for (int k = 0; k < 9; ++k) {
        const int inRow = r * 9 + k, inColumn = k * 9 + col;
        const int inBox = (r / 3 * 3 + k / 3) * 9 + col / 3 * 3 + k % 3;
        if ((inRow != cell && c[inRow] == digit) || (inColumn != cell && c[inColumn] == digit)
            || (inBox != cell && c[inBox] == digit))
            return false;
    }
    return true;
}

long Work(const Cells& cells, bool* solvable = nullptr)
{
    SolutionSearch::Trace trace;
    Cells solution;
    const bool found = SolutionSearch::FindFirstInReadingOrder(cells, solution, &trace);
    if (solvable) *solvable = found;
    return trace.guesses + trace.walkTrials;
}

double Microseconds(const Cells& cells, int runs = 7)
{
    double best = 1e18;
    Cells solution;
    for (int rep = 0; rep < runs; ++rep) {
        const auto start = Clock::now();
        SolutionSearch::FindFirstInReadingOrder(cells, solution);
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return best;
}

// One random edit that keeps the board free of clashes.
Cells Edit(const Cells& board, std::mt19937_64& random)
{
    Cells c = board;
    for (;;) {
        const int cell = static_cast<int>(random() % 81);
        const int kind = static_cast<int>(random() % 3);
        if (c[cell] && kind == 0) {
            c[cell] = 0;
            return c;
        }
        const int digit = 1 + static_cast<int>(random() % 9);
        if ((kind == 1 && !c[cell]) || (kind == 2 && c[cell])) {
            if (digit != c[cell] && Fits(c, cell, digit)) {
                c[cell] = static_cast<std::uint8_t>(digit);
                return c;
            }
        }
    }
}

Cells RandomSparse(std::mt19937_64& random)
{
    Cells c{};
    const int entries = static_cast<int>(random() % 31);
    for (int n = 0; n < entries; ++n) {
        const int cell = static_cast<int>(random() % 81);
        const int digit = 1 + static_cast<int>(random() % 9);
        if (!c[cell] && Fits(c, cell, digit)) c[cell] = static_cast<std::uint8_t>(digit);
    }
    return c;
}

std::vector<std::string> ReadBoards(const std::string& path)
{
    std::vector<std::string> boards;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::string cells;
        for (char ch : line)
            if ((ch >= '0' && ch <= '9') || ch == '.') cells += ch == '.' ? '0' : ch;
        if (cells.size() == 81) boards.push_back(cells);
    }
    return boards;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 60;
    std::uint64_t seed = 1;
    std::size_t keep = 40;
    std::string out;
    std::vector<std::string> starts;
    std::vector<std::string> seventeen;
    if (argc < 2) std::cerr << "usage: find_slow_boards [--seconds N] [--seed S] [--keep K] [--out FILE] [--seventeen FILE] [start files...]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--keep" && i + 1 < argc) keep = static_cast<std::size_t>(std::atoi(argv[++i]));
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--seventeen" && i + 1 < argc) seventeen = ReadBoards(argv[++i]);
        else for (const auto& b : ReadBoards(arg)) starts.push_back(b);
    }
    std::mt19937_64 random(seed);
    std::map<std::string, double> best;  // board -> microseconds
    // With no time to climb, the given boards are only ranked.
    if (seconds <= 0)
        for (const auto& b : starts) best[b] = Microseconds(ToCells(b), 3);
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    long climbs = 0;
    while (Clock::now() < deadline) {
        // A start: a given board, a 17-given puzzle with or without a wrong
        // given, or a sparse random board.
        Cells board;
        const int pick = static_cast<int>(random() % 4);
        if (pick == 0 && !starts.empty()) {
            board = ToCells(starts[random() % starts.size()]);
        } else if (pick == 1 && !seventeen.empty()) {
            board = ToCells(seventeen[random() % seventeen.size()]);
            if (random() % 2) board = Edit(board, random);
        } else {
            board = RandomSparse(random);
        }
        double score = Microseconds(board, 3);
        int stale = 0;
        while (stale < 400 && Clock::now() < deadline) {
            const Cells next = Edit(board, random);
            const double s = Microseconds(next, 3);
            if (s >= score) {
                stale = s > score * 1.02 ? 0 : stale + 1;
                board = next;
                score = s;
            } else {
                ++stale;
            }
        }
        ++climbs;
        best[ToText(board)] = score;
        if (best.size() > keep * 4) {
            std::vector<std::pair<double, std::string>> ranked;
            for (const auto& [b, w] : best) ranked.push_back({w, b});
            std::sort(ranked.rbegin(), ranked.rend());
            best.clear();
            for (std::size_t i = 0; i < keep * 2; ++i) best[ranked[i].second] = ranked[i].first;
        }
    }
    // Rank the finds again, with more runs each.
    std::vector<std::pair<double, std::string>> timed;
    for (const auto& [b, w] : best) timed.push_back({Microseconds(ToCells(b)), b});
    std::sort(timed.rbegin(), timed.rend());
    if (timed.size() > keep) timed.resize(keep);
    std::ofstream file;
    std::ostream& os = out.empty() ? std::cout : (file.open(out), file);
    os << "# Boards on which the solution search worked longest, slowest first: found by\n"
          "# bench/find_slow_boards (hill climbs on solve time over one-given edits";
    if (climbs > 0) os << ", " << climbs << " climbs";
    os << ").\n# Each board follows a line '# <status>, <work> branchings and trials, <time> us'\n"
          "# measured when the list was made (fastest of seven runs); '0' is an empty cell.\n";
    for (const auto& [us, b] : timed) {
        bool solvable = false;
        const long work = Work(ToCells(b), &solvable);
        char line[128];
        std::snprintf(line, sizeof line, "# %s, %ld branchings and trials, %.1f us\n",
            solvable ? "solvable" : "no solution", work, us);
        os << line << b << '\n';
    }
    return 0;
}
