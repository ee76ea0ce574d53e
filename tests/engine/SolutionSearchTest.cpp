#include "CandidateSearch.h"
#include "PuzzleSets.h"
#include "ReferenceEngine.h"
#include "SolutionSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Cells = SolutionSearch::Cells;
using PuzzleSets::ToCells;
using PuzzleSets::ToText;



// A full grid that keeps every rule and every given of the board.
::testing::AssertionResult SolvesBoard(const std::string& board, const std::string& solution)
{
    for (int i = 0; i < 81; ++i) {
        if (solution[i] < '1' || solution[i] > '9')
            return ::testing::AssertionFailure() << "cell " << i << " is empty in " << solution;
        if (board[i] != '0' && board[i] != solution[i])
            return ::testing::AssertionFailure() << "given at cell " << i << " changed in " << solution;
    }
    for (int unit = 0; unit < 27; ++unit) {
        int seen = 0;
        for (int k = 0; k < 9; ++k) {
            const int cell = unit < 9 ? unit * 9 + k
                : unit < 18         ? k * 9 + unit - 9
                                    : ((unit - 18) / 3 * 3 + k / 3) * 9 + (unit - 18) % 3 * 3 + k % 3;
            seen |= 1 << (solution[cell] - '0');
        }
        if (seen != 0x3FE)
            return ::testing::AssertionFailure() << "unit " << unit << " repeats a digit in " << solution;
    }
    return ::testing::AssertionSuccess();
}

// The first solution and the count up to `limit` must be the straightforward
// counter's, whatever path the search takes.
void ExpectAgreesWithReference(const std::string& board, int limit)
{
    std::string expected;
    const bool solvable = ReferenceFirstSolution(board, expected);
    Cells first{};
    ASSERT_EQ(SolutionSearch::FindFirstInReadingOrder(ToCells(board), first), solvable) << board;
    if (solvable) {
        EXPECT_EQ(ToText(first), expected) << board;
    }
    const int count = ReferenceCountSolutions(board, limit, nullptr);
    Cells any{};
    ASSERT_EQ(SolutionSearch::CountSolutions(ToCells(board), limit, &any), count) << board;
    if (count > 0) {
        EXPECT_TRUE(SolvesBoard(board, ToText(any))) << board;
    }
}

// A random full grid from a shuffled plain search.
std::string RandomSolution(std::mt19937_64& random)
{
    Cells cells{};
    std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(order.begin(), order.end(), random);
    Cells relabel{};
    for (int i = 0; i < 81; ++i) {
        // Relabelled and row-shifted base pattern, then shuffled rows within
        // bands and bands: every such grid keeps the rules.
        const int r = i / 9, c = i % 9;
        relabel[i] = static_cast<std::uint8_t>(order[(r * 3 + r / 3 + c) % 9]);
    }
    std::vector<int> bands{0, 1, 2}, rows[3] = {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
    std::shuffle(bands.begin(), bands.end(), random);
    for (auto& r : rows) std::shuffle(r.begin(), r.end(), random);
    std::vector<int> stacks{0, 1, 2}, columns[3] = {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
    std::shuffle(stacks.begin(), stacks.end(), random);
    for (auto& c : columns) std::shuffle(c.begin(), c.end(), random);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            cells[r * 9 + c] = relabel[(bands[r / 3] * 3 + rows[r / 3][r % 3]) * 9 + stacks[c / 3] * 3 + columns[c / 3][c % 3]];
    return ToText(cells);
}

std::string WithoutCells(std::string grid, int keep, std::mt19937_64& random)
{
    std::vector<int> cells(81);
    for (int i = 0; i < 81; ++i) cells[i] = i;
    std::shuffle(cells.begin(), cells.end(), random);
    for (int i = keep; i < 81; ++i) grid[cells[i]] = '0';
    return grid;
}

// Row 0 holds 1-8 in columns 1-8 and row 1 a 9 in column 0: the corner can
// take no digit, which the givens alone show.
const std::string kDeadCorner = "012345678900000000" + std::string(63, '0');
const std::string kEmpty(81, '0');
const std::string kEmptySolved =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";
const std::string k17 = "000000010400000000020000000000050407008000300001090000300400200050100000000806000";
const std::string k17Solved = "693784512487512936125963874932651487568247391741398625319475268856129743274836159";

// Answers of the straightforward counter in the engine tests' support, kept
// here because on the deep boards it takes seconds to find them.
struct Known {
    const char* name;
    std::string board;
    std::string first;  // "" when there is no solution
};

TEST(SolutionSearch, EveryPathGivesThePlainSearchsAnswer)
{
    enum class Path { PlainOrder, Counted, Walk, RefutedByRules, RefutedBySearch };
    struct Case {
        Known known;
        Path path;
        bool guesses;
        // The count paused for the plain order to take its turn.
        bool paused = false;
        // Some trial of the walk was settled by a swap along a chain.
        bool swapped = false;
        // Some trial of the walk was settled only once its guide was dropped.
        bool unguided = false;
        // A search had its failed placements removed.
        bool probed = false;
        // A trial was settled by the search without the guide going on below
        // the solution it had found at the same cell.
        bool continued = false;
    };
    const Case cases[] = {
        {{"one solution, fixed by the rules alone", k17, k17Solved}, Path::PlainOrder, false},
        {{"one solution, found late by a plain search, fixed by the rules",
          "000000000000003085001020000000507000004000100090000000500000073002010000000040009",
          "987654321246173985351928746128537694634892157795461832519286473472319568863745219"},
         Path::PlainOrder, false},
        {{"one solution, counted after guessing",
          "100000002090400850006000700050903000000020000000850040700000600030009080002000001",
          "185697432397412856426385719654973128879124563213856947748231695531769284962548371"},
         Path::Counted, true},
        {{"one solution, fixed by the rules alone only if the hidden pairs see every change",
          "000000000000000001000023000000000020001400005360000070000800000004150000070000360",
          "957681243283794651416523987549378126721469835368215479692837514834156792175942368"},
         Path::PlainOrder, false},
        {{"many solutions, the plain order runs straight through", kEmpty, kEmptySolved}, Path::PlainOrder, true},
        {{"many solutions, a deep refutation the plain order still gets past",
          "000000060600000000200000000900000070000003000000480900000129000006000000050000000",
          "314257869675398124289614357923561478548973612761482935437129586896735241152846793"},
         Path::PlainOrder, true},
        {{"many solutions, the walk over many cells, every trial settled by a search",
          "600009000000010080000000100000500003040000000000070065000000400030025070008300500",
          "612489357354217986879653124127596843546832719983174265295768431431925678768341592"},
         Path::Walk, true},
        {{"many solutions, the walk over many cells, givens in the last rows, some trials settled by swaps",
          "000007000000000080000080000200000000000000000000000200050012900040006000008070000",
          "182347569364259187579681342215463798896725413437198256653812974741936825928574631"},
         Path::Walk, true, false, true},
        {{"many solutions, the walk, trials settled once their guide was dropped, one by going on below a "
          "solution found",
          "000000002090400050006000700050903000000020000000850040700000600030009080002000001",
          "185697432397412856426385719654973128879124563213856947748231695531769284962548371"},
         Path::Walk, true, false, false, true, false, true},
        {{"no solution, refuted by the count after it paused for the plain order",
          "000009280600010007003008000030006000740100000510070000000000390000000820060000000", ""},
         Path::RefutedBySearch, true, true, false, false, true},
        {{"many solutions, the walk, swaps, and trials settled once their guide was dropped",
          "000610200260400005003002000000000000740500000516070000000000390000000820000060000",
          "485613279267489135193752468328196547749528613516374982851247396674935821932861754"},
         Path::Walk, true, false, true, true, false},
        {{"no digit for a cell, seen before any guess", kDeadCorner, ""}, Path::RefutedByRules, false},
        {{"a wrong given in a 17-given puzzle, seen before any guess",
          "000000010400000000020000000000050407008000300001090000300400200050100000010806000", ""},
         Path::RefutedByRules, false},
        {{"no solution: four digits of a box confined to three cells, seen before any guess",
          "120000000000004000540000000200005100410009000050002000000000000000000000000000000", ""},
         Path::RefutedByRules, false},
        {{"a wrong given in a 17-given puzzle that only the digit's placements over the whole grid show",
          "200000000000000001000002340000050000003000600007010008050003000090006000180000005", ""},
         Path::RefutedByRules, false},
        {{"no solution, seen before any guess only if the hidden pairs see every change",
          "100000000000001002034000005000000001006030000200708000000000040700000630800005000", ""},
         Path::RefutedByRules, false},
        {{"no solution, seen once the first digits the plain order refuted are dropped",
          "000000000600400000070012030010607023306000000000034000000200000020000500030100000", ""},
         Path::RefutedBySearch, true},
        {{"no solution, about 20 givens, seen after a few guesses",
          "800000000013600000070090200050007000000045700000100030001000068008000010090002400", ""},
         Path::RefutedBySearch, true},
        {{"no solution, a longer refutation",
          "800000000013600000070090200050002000000045700000100030001000068008000010090000400", ""},
         Path::RefutedBySearch, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.known.name);
        Cells solution{};
        SolutionSearch::Trace trace;
        const bool solvable = !c.known.first.empty();
        ASSERT_EQ(SolutionSearch::FindFirstInReadingOrder(ToCells(c.known.board), solution, &trace), solvable);
        EXPECT_EQ(trace.plainOrder, c.path == Path::PlainOrder);
        EXPECT_EQ(trace.walked, c.path == Path::Walk);
        EXPECT_EQ(trace.refutedWithoutGuessing, c.path == Path::RefutedByRules);
        if (c.path == Path::Walk) {
            EXPECT_GT(trace.walkTrials, 0);
        }
        EXPECT_EQ(trace.guesses > 0, c.guesses);
        EXPECT_EQ(trace.countPaused, c.paused);
        EXPECT_EQ(trace.chainSwaps > 0, c.swapped);
        EXPECT_EQ(trace.unguidedTrials > 0, c.unguided);
        EXPECT_EQ(trace.probed, c.probed);
        EXPECT_EQ(trace.continuedTrials > 0, c.continued);
        if (solvable) {
            EXPECT_EQ(ToText(solution), c.known.first);
        }
    }
}

TEST(SolutionSearch, HardBoardsKeepTheirAnswers)
{
    const Known boards[] = {
        {"no solution, about 20 givens",
         "000040000000570000000001900000000500000080029000026008000000006000600010500003280", ""},
        {"no solution, about 20 givens",
         "000040000000170000000000900030000520000085069000006038000000006700600310000001280", ""},
        {"no solution, about 20 givens",
         "000040003000570000000000900030000500002085069000006008000000006000600015000001280", ""},
        {"no solution, about 20 givens",
         "000040003000570000000000900003000500000085069000006008000000006000600010000051280", ""},
        {"no solution, 21 givens",
         "004300200000000400000000010020004000030068000089200060500000000000032800001000000", ""},
        {"no solution, 20 givens",
         "090700000000150080000900400000000020005090070000570009000000003006001000000000000", ""},
        {"no solution, 21 givens, deep",
         "800000000013600000070090200050007000000045700000100030001000068008000010090000400", ""},
        {"no solution, 19 givens, once a refutation of seconds",
         "000020003500043006300000000010800000000000300004010090002400000000000030040080000", ""},
        {"hard puzzle", "100000002090400850006000700050903000000020000000850040700000600030009080002000001",
         "185697432397412856426385719654973128879124563213856947748231695531769284962548371"},
        {"hard puzzle", "100000002090400050006000700050903000000020000000850040700000600030009080002000001",
         "185697432397412856426385719654973128879124563213856947748231695531769284962548371"},
        {"hard puzzle", "000520000090003004000000700010000040080045300600010008702000000008000032040080010",
         "476529183895173624321864795517398246289645371634712958752431869168957432943286517"},
        {"hard puzzle", "800000000003600000070090200050007000000045700000100030001000068008500010090000400",
         "812753649943682175675491283154237896369845721287169534521974368438526917796318452"},
        {"sparse, many solutions, once a walk of seconds",
         "000020000000003007000000600010800050000000301004010000005200000008000030040080010",
         "431627589286593147579148623312876954897452361654319872165234798728961435943785216"},
        {"sparse, many solutions",
         "002000000000010000000000070000080000000060000008000000016000705300804000000000000",
         "132497568457618239689235174241389657593761482768542391816923745325874916974156823"},
        {"sparse, many solutions",
         "000006000000000000900000000300000000700000000000000000000000000000190073005000000",
         "213456789456789132978213456321547698764928315589361247197832564642195873835674921"},
        {"sparse, many solutions",
         "000036000210000000000000000000000008100000000000040070000501402070000000060000000",
         "745136289213489657689257134327615948154798326896342571938571462472963815561824793"},
        {"sparse, many solutions",
         "000007000000000080000080000200000000000000000000000200050012900040006000008070000",
         "182347569364259187579681342215463798896725413437198256653812974741936825928574631"},
        {"sparse, many solutions",
         "008009000000000016900001000000000207700090000060700000000600108025000000000084003",
         "138269745247358916956471382319846257782593461564712839493625178825137694671984523"},
        {"sparse, many solutions",
         "000000000000200000000603040340900060005030000000000005000000501002009000050028000",
         "123547689468291753597683142341975268285436917976812435839764521612359874754128396"},
        // Found by climbing on solve time, each once far slower than the rest
        // for some version of the search: without templates, branching on cells
        // alone, or on units as well.
        {"many solutions, once a walk of seconds",
         "000000000603400000000002030010007020304000000007034000000200000020760000000100000",
         "542316789673489152189572436816957324354621897297834561731295648425768913968143275"},
        {"many solutions, once a count of milliseconds",
         "000000000603400007000072030010607020304000000007034000000200000020060100400100002",
         "572386491683419257149572638918657324354821976267934815791248563825763149436195782"},
        {"many solutions, once a count of milliseconds",
         "000009540007028000009003000000002000040000000510000000000000390000000820000060000",
         "231679548457128639689453172376512984942386715518794263125847396764935821893261457"},
        {"many solutions, once milliseconds",
         "100059000009000000006003089000002000040007000510000000000000390000000720000080000",
         "124859637389176245756243189637592814948317562512468973461725398895634721273981456"},
        {"no solution, once tens of milliseconds",
         "000006000600400000070012030010607020306000000000034000000200000020000500030100000", ""},
        {"many solutions, once tens of milliseconds: two deep refutations in the walk",
         "000000000800500000600000400000030560300080120010020000000000006000600000500013280",
         "421367895839541672657298413278139564345786129916425738192874356783652941564913287"},
        {"many solutions, once milliseconds",
         "000006000600400000070010030010607020306001000000034000000200000020000400030100000",
         "145376289683492157279518634418657923356921748792834516564289371821763495937145862"},
        // Found by climbing on solve time against the search with templates:
        // a count that loses its way, the plain order that needs more dead
        // ends than its first turn, refutations in the walk that restarts
        // once repeated in full.
        {"many solutions, a count astray in branchings without a solution",
         "006570000400008000050043001000009000040000000510000000000000390000000820000060000",
         "236571489471298563859643271362159748948327615517486932624815397195734826783962154"},
        {"many solutions, the plain order's answer after several turns",
         "106790000000000000400003058000002000040070000510009000000000390000000820000010000",
         "186795234235148679479263158368452917942671583517389462654827391791534826823916745"},
        {"many solutions, two refutations in the walk",
         "400003200600008007009002000000006000740100000510040000000000390000000820000060000",
         "481573269625498137379612458293786514746125983518349672864257391157934826932861745"},
        {"many solutions, a refutation of thousands of branchings in the walk",
         "100000000603400000070010000000600320000001000000000000060200590020700000030100000",
         "142536789683479152579812436497658321256341978318927645761283594924765813835194267"},
        {"many solutions, a deep refutation at the first cell",
         "000068000800500070600000000000130560300080120000020000000800006000002000500013280",
         "217368459834591672659247831472139568395786124168425793723854916981672345546913287"},
        // Found by climbing on solve time against the search steered by the
        // cells that failed: refutations in the walk that need several
        // restarts, a refutation of the whole board, and a walk over many
        // cells of a board with 16 givens.
        {"many solutions, refutations in the walk over several restarts",
         "000003000002008009600002100000006000740100000510040000000000390000000820000060000",
         "184593267372618459695472138239786514746125983518349672867254391451937826923861745"},
        {"many solutions, refutations in the walk over several restarts",
         "070009200600008001003002000000006000740500000510040000000000396000000820000000000",
         "871459263624378951953162478239786145748521639516943782485217396197635824362894517"},
        {"no solution, the count and the plain order each a few hundred branchings",
         "000009200600008031003002000000006000740100000510040000000000390000000820000060000", ""},
        {"many solutions, 16 givens, a walk over many cells",
         "000000000000000000000801000340000000000000000000000000000000001002509000070028000",
         "123456789487293156569871234341682597256917843798345612835764921612539478974128365"},
        // Found by later climbs from the slow boards known then: refutations
        // of some hundreds of branchings, in the walk and of whole boards.
        {"many solutions, two refutations in the walk over several restarts",
         "000009000620008001003002000000006000740500000510040000000000390000000820000600000",
         "184359672625478931973162458238796145749581263516243789451827396367915824892634517"},
        {"no solution, a refutation of about a hundred branchings",
         "000009280600010007003002000000006000740100000510040000000000390000000820060000000", ""},
        {"no solution, a refutation of about six hundred branchings",
         "000008230600050007003002000000006000740500000510040000000000390000000820060000000", ""},
        {"no solution, a refutation of about eight hundred branchings",
         "000009230600050007003008000000006000740500000510040000000000390000000820060000000", ""},
        {"no solution, once the slowest refutation climbs found",
         "000008230600050004003009000000006000740500000510070000000000390000000820060000000", ""},
        // Once the plain order's answer after the count paused for it.
        {"many solutions, a walk whose trials mostly drop their guide",
         "090080000805000207000043800000004000070050000000000670000000000054000320001000080",
         "492587136835169247167243859213674598976358412548912673389421765754896321621735984"},
        // Found by climbing against the search whose first levels branch on
        // the strong link that narrows most: a walk with refutations of its
        // trials, and the slowest refutation of a whole board.
        {"many solutions, once the slowest board climbs found",
         "000003000002608030000002007000006000740100000510040000000000390000000826000060000",
         "681793452472658139395412687829376514743125968516849273264587391157934826938261745"},
        {"no solution, the slowest refutation climbs found",
         "000068930600010007003002000000006000740100000510040000000000390000000820060000000", ""},
        // Found by climbing against the search whose walk refutes the digits
        // below the known one at a cell together: walks that do so at their
        // first cells, and a refutation of a whole board over restarts.
        {"many solutions, three digits of the first cell refuted together",
         "070003000002008030600002007009000000740100000010040000000000390000000820000050000",
         "871463259492578631635912487259637148748125963316849572124786395567391824983254716"},
        {"many solutions, refutations at the first cells",
         "060003000002008030100002007009000000540700000010050000000000390000000820000060000",
         "864173259792548631135692487279314568548726913316859742621487395457931826983265174"},
        {"no solution, a count that runs out twice before it refutes the board",
         "170003000002008030400002007009000000540100000010050000000000390000000820000060000", ""},
        {"many solutions, once the slowest board climbs found",
         "050640000060700005003008000000006000740100000510070000000000390000000820000060000",
         "251643789869721435473598612392856147746139258518274963125487396637915824984362571"},
        // Found by climbing against the search whose paused searches go on
        // where they stopped: the slowest walks.
        {"many solutions, once the slowest board climbs found",
         "400010200000400007003002060000006000740100000510040000000000390000000820000060000",
         "485617239261439587973582164329756418748193652516248973157824396634971825892365741"},
        {"many solutions, a refutation of hundreds of branchings at the first cell",
         "100003000002008030600002007009000000540100000010050000000000390000000820000060000",
         "184573269792618435635492187269347518543186972817259643471825396956731824328964751"},
        // Found by climbing against the search that runs the templates only
        // where it starts.
        {"many solutions, once the slowest board climbs found",
         "400610200060700001003002000000006000740100000510070000000000390000000820000060000",
         "485613279269784531173592468392846157746125983518379642821457396657931824934268715"},
        // The slowest known to the search whose refutations narrow by the
        // matchings at their first levels.
        {"many solutions, the slowest board known",
         "050003000002008030700002005009000000640100000070040000000000390000000820000070000",
         "851463279492758136736912485129536748648127953375849612214685397567391824983274561"},
    };
    for (const Known& k : boards) {
        SCOPED_TRACE(k.board);
        Cells solution{};
        ASSERT_EQ(SolutionSearch::FindFirstInReadingOrder(ToCells(k.board), solution), !k.first.empty());
        if (!k.first.empty()) {
            EXPECT_EQ(ToText(solution), k.first);
        }
        EXPECT_EQ(SolutionSearch::CountSolutions(ToCells(k.board), 1, nullptr), k.first.empty() ? 0 : 1);
    }
}

TEST(SolutionSearch, CountsExactlyUpToTheLimit)
{
    const std::string full = k17Solved;
    // Two solutions: a rectangle of two digits over two boxes of one band
    // can be swapped, so emptying it leaves exactly two ways to fill it.
    std::string twoWays;
    for (int r1 = 0; r1 < 9 && twoWays.empty(); ++r1)
        for (int r2 = r1 + 1; r2 < r1 / 3 * 3 + 3 && twoWays.empty(); ++r2)
            for (int c1 = 0; c1 < 9 && twoWays.empty(); ++c1)
                for (int c2 = (c1 / 3 + 1) * 3; c2 < 9 && twoWays.empty(); ++c2)
                    if (full[r1 * 9 + c1] == full[r2 * 9 + c2] && full[r1 * 9 + c2] == full[r2 * 9 + c1]) {
                        twoWays = full;
                        for (int cell : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) twoWays[cell] = '0';
                    }
    ASSERT_FALSE(twoWays.empty());
    struct Case {
        const char* name;
        std::string board;
        int limit;
        int count;
    };
    const Case cases[] = {
        {"full grid", full, 5, 1},
        {"one solution", k17, 5, 1},
        {"two solutions, limit above", twoWays, 5, 2},
        {"two solutions, limit at", twoWays, 2, 2},
        {"two solutions, limit below", twoWays, 1, 1},
        {"many solutions", kEmpty, 50, 50},
        // A hard puzzle without two of its givens: the count runs through
        // several restarts, and a placement whose branch met solutions must
        // not be dropped as if it had none. The straightforward search
        // counts the same 655.
        {"hundreds of solutions, counted over restarts",
         "100000002090400850006000700050003000000000000000850040700000600030009080002000001", 1000, 655},
        {"many solutions, a sparse board",
         "005304006000100700004000900000703000000902000000000060500000300000000020401000000", 10, 10},
        // The first attempt, on cells, runs out without a solution; the
        // restart that branches on the places of digits in units as well
        // finds one, taking a digit with fewer places left in a unit than any
        // cell has digits.
        {"many solutions, found by branching on a digit's places",
         "005870034000000700004000900000703000000902000000000060500004300020000000401000600", 1, 1},
        {"none, before guessing", kDeadCorner, 5, 0},
        {"none, after guessing",
         "000040003000570000000000900003000500000085069000006008000000006000600010000051280", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells any{};
        ASSERT_EQ(SolutionSearch::CountSolutions(ToCells(c.board), c.limit, &any), c.count);
        if (c.count > 0) {
            EXPECT_TRUE(SolvesBoard(c.board, ToText(any)));
        }
    }
}

TEST(SolutionSearch, AgreesWithReferenceOnRandomBoards)
{
    // Removals from full grids, down to where several solutions are common,
    // reach every rule and the walk.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 50; ++i) {
        const std::string grid = RandomSolution(random);
        const int keep = 22 + static_cast<int>(random() % 40);
        ExpectAgreesWithReference(WithoutCells(grid, keep, random), 3);
    }
}

TEST(SolutionSearch, AgreesWithReferenceOnSparseBoards)
{
    for (const std::string& board : PuzzleSets::Sparse(12, 99, 8, 24))
        ExpectAgreesWithReference(board, 3);
}

TEST(SolutionSearch, AgreesWithReferenceOnSeventeenGivenPuzzles)
{
    const auto puzzles = PuzzleSets::SeventeenGiven();
    for (std::size_t i = 0; i < puzzles.size(); i += 4)
        ExpectAgreesWithReference(puzzles[i], 2);
    // A wrong given leaves no solution; none may slip through.
    std::vector<std::string> some(puzzles.begin(), puzzles.begin() + 10);
    for (const std::string& board : PuzzleSets::OneWrongGiven(some, 3)) {
        Cells solution{};
        EXPECT_FALSE(SolutionSearch::FindFirstInReadingOrder(ToCells(board), solution)) << board;
    }
}

// Exactly the answers of a second search written apart from this one, on
// every kind of board, including sets the straightforward counter would
// take hours on.
TEST(SolutionSearch, AgreesWithAnIndependentSearchOnEveryKindOfBoard)
{
    std::vector<std::string> boards = PuzzleSets::Hard();
    for (const auto& set : {PuzzleSets::SeventeenGiven(), PuzzleSets::OneWrongGiven(PuzzleSets::SeventeenGiven(), 1),
                            PuzzleSets::Generated(40, 7), PuzzleSets::Sparse(300, 11, 0, 30)})
        boards.insert(boards.end(), set.begin(), set.end());
    for (const std::string& board : boards) {
        SCOPED_TRACE(board);
        const Cells cells = PuzzleSets::ToCells(board);
        Cells expected{};
        Cells actual{};
        const bool found = SolutionSearch::FindFirstInReadingOrder(cells, expected);
        const CandidateSearch::Outcome outcome = CandidateSearch::FindFirstInReadingOrder(cells, actual, std::numeric_limits<std::int64_t>::max() / 4);
        ASSERT_EQ(outcome, found ? CandidateSearch::Outcome::Found : CandidateSearch::Outcome::None);
        if (found) {
            EXPECT_EQ(actual, expected);
        }
    }
}

} // namespace
