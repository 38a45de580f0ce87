// This benchmark times decoding and encoding the largest *.eq3 files the
// program opens, and splitting and rewriting 30,000 lines. Each operation is
// timed on its own, beside the budget of 5 ms that every codec operation on
// the largest file must keep.
// Every case checks first that its input goes through whole (an image that
// decodes to lines that encode to the same image).
//
// By default every case runs 10 times in random interleaved order and the
// run ends with each case's median and fastest repetition, wall clock and
// processor time, from the same run.

#include "BenchMain.h"
#include "model/CmdIdTable.h"
#include "model/ListHistory.h"
#include "model/MacroLine.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "tools/PutRunsToInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace velquin {
namespace {

using Units = std::vector<std::uint16_t>;
using Lines = std::vector<std::string>;

// --- inputs -------------------------------------------------------------------

// This gives the units of the image of a file of `fileBytes` bytes.
std::size_t imageUnits(std::int64_t fileBytes)
{
    return (static_cast<std::size_t>(fileBytes) - kEq3Header.size()) / 2;
}

Units putImage(std::int64_t fileBytes)
{
    const std::size_t size = imageUnits(fileBytes);
    Units image = {2};
    for (std::size_t i = 0; image.size() + 2 <= size; ++i) {
        image.push_back(2);
        image.push_back(static_cast<std::uint16_t>(u'a' + i % 26));
    }
    return image;
}

Units cmdidRunImage(std::int64_t fileBytes)
{
    const std::size_t size = imageUnits(fileBytes);
    // These are the numbers of every command that saving accepts (it refuses
    // EEID_QUICK_MACRO_RUN).
    std::vector<std::uint16_t> numbers;
    for (const CmdIdEntry& entry : CmdIdEntries()) {
        if (entry.number != 4217)
            numbers.push_back(static_cast<std::uint16_t>(entry.number));
    }
    Units image = {2};
    for (std::size_t i = 0; image.size() + 2 <= size; ++i) {
        image.push_back(1);
        image.push_back(numbers[(i / 16) % numbers.size()]);
    }
    return image;
}

Units longInputImage(std::int64_t fileBytes)
{
    const std::size_t size = imageUnits(fileBytes);
    static const std::u16string kText = u"クイックマクロの記録 quick macro \"text\" ";
    Units image = {2};
    for (std::size_t record = 0; image.size() + 3 <= size; ++record) {
        image.push_back(3);
        const std::size_t length = std::min<std::size_t>(1000, size - image.size() - 1);
        for (std::size_t i = 0; i < length; ++i)
            image.push_back(static_cast<std::uint16_t>(kText[(record + i) % kText.size()]));
        image.push_back(0);
    }
    return image;
}

Lines withStart(Lines lines)
{
    lines.insert(lines.begin(), "start");
    return lines;
}

Lines mixedLines(std::int64_t count)
{
    static const std::string kLines[] = {
        "cmdid EEID_FILE_NEW",
        "put \"a\"",
        "input \"クイックマクロ \\\"text\\\" C:\\\\path\"",
        "find \"a b c\" 1 0 0 0 0 0",
        "rep \"search\" \"replace\" 0 1 0",
        "repal \"x\" \"y\" 0 0 1 1",
        "conv 0 0 0 0 0 0 2",
    };
    Lines lines;
    for (std::int64_t i = 0; i < count; ++i)
        lines.push_back(kLines[static_cast<std::size_t>(i) % std::size(kLines)]);
    return lines;
}

Lines putLines(std::int64_t count)
{
    Lines lines = {"start"};
    for (std::int64_t i = 0; i < count; ++i) {
        if (i % 40 == 39)
            lines.push_back("put \"\\r\"");
        else
            lines.push_back("put \"" + std::string(1, static_cast<char>('a' + i % 26)) + "\"");
    }
    return lines;
}

// --- the cases ----------------------------------------------------------------

// These cases take the largest file (65535 bytes) or list (30,000 lines)
// and report microseconds.
void largest(benchmark::internal::Benchmark* bench, std::int64_t size)
{
    bench->Arg(size)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}
void largestFile(benchmark::internal::Benchmark* bench)
{
    largest(bench, 65535);
}
void largestList(benchmark::internal::Benchmark* bench)
{
    largest(bench, 30000);
}

// This is one timed pass, kept out of line so that bench/instructions.sh
// can count its instructions alone.
template <typename Function>
[[gnu::noinline]] auto timedPass(Function& function)
{
    return function();
}

// This times `function` after one untimed pass, so that every case meets a
// heap that has already served the same job.
template <typename Output, typename Function>
void timeIt(benchmark::State& state, std::size_t items, Function function)
{
    benchmark::DoNotOptimize(function().data());
    for (auto _ : state) {
        Output output = timedPass(function);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
}

template <Units (*Make)(std::int64_t)>
void BM_Decode(benchmark::State& state)
{
    const Units image = Make(state.range(0));
    if (EncodeMacro(DecodeImage(image)).image != image)
        return state.SkipWithError("the image does not come back from its lines");
    timeIt<Lines>(state, image.size(), [&] { return DecodeImage(image); });
}

template <Units (*Make)(std::int64_t)>
void BM_Encode(benchmark::State& state)
{
    const Units image = Make(state.range(0));
    const Lines lines = DecodeImage(image);
    const EncodeResult check = EncodeMacro(lines);
    if (check.fault || check.firstLeftOut || check.image != image)
        return state.SkipWithError("the macro does not store whole");
    timeIt<Units>(state, check.image.size(), [&] { return EncodeMacro(lines).image; });
}

#define VELQUIN_FILE_BENCH(name, maker)                                                                                \
    BENCHMARK_TEMPLATE(BM_Decode, maker)->Name("Decode" name)->Apply(largestFile);                                     \
    BENCHMARK_TEMPLATE(BM_Encode, maker)->Name("Encode" name)->Apply(largestFile)

VELQUIN_FILE_BENCH("Puts", putImage);
VELQUIN_FILE_BENCH("CmdidRuns", cmdidRunImage);
VELQUIN_FILE_BENCH("LongInputs", longInputImage);

void BM_Split(benchmark::State& state)
{
    const Lines lines = mixedLines(state.range(0));
    auto pass = [&] {
        for (const std::string& line : lines) {
            MacroTokens tokens = SplitMacroLine(line, 10);
            benchmark::DoNotOptimize(tokens.tokens().data());
        }
        return 0;
    };
    pass();
    for (auto _ : state) {
        benchmark::DoNotOptimize(timedPass(pass));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Split)->Name("Split")->Apply(largestList);

void BM_PutRunsToInput(benchmark::State& state)
{
    const Lines lines = putLines(state.range(0));
    timeIt<Lines>(state, lines.size(), [&] { return PutRunsToInput(lines); });
}
BENCHMARK(BM_PutRunsToInput)->Name("PutRunsToInput")->Apply(largestList);

// --- reporting ------------------------------------------------------------------

// This reporter writes the console report, then each case's median and
// fastest repetition beside the budget, all from this run.
class BudgetReporter : public AggregateReporter {
public:
    void Finalize() override
    {
        AggregateReporter::Finalize();
        constexpr double kBudgetUs = 5000;
        std::printf("\n%-24s %12s %12s %12s %8s\n", "case", "median us", "cpu us", "fastest us", "<= 5 ms");
        bool allMet = true;
        for (const auto& [name, t] : times()) {
            const double median = t.median * 1e6;
            const bool met = median <= kBudgetUs;
            allMet = allMet && met;
            std::printf("%-24s %12.1f %12.1f %12.1f %8s\n", name.c_str(), median, t.cpuMedian * 1e6, t.fastest * 1e6,
                        met ? "yes" : "MISS");
        }
        std::printf("%s\n", allMet ? "every operation within 5 ms" : "some operations take more than 5 ms");
        std::fflush(stdout);
    }
};

// --- the undo history -----------------------------------------------------------

// This gives the heap in use, as the allocator counts it.
std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

double mib(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

// This makes `steps` whole-list steps on `lines` and prints the history's
// size. The list is opened and cleared in turn (so every other step holds
// the whole list), or with `fresh` it gets new lines each time (so each step
// holds lines no other step holds).
void historySteps(const char* name, const Lines& lines, int steps, bool fresh)
{
    CommandList list;
    ListHistory history;
    const Lines macro = withStart(lines);
    for (int k = 0; k < steps; ++k) {
        std::vector<LineSplice> journal;
        list.setJournal(&journal);
        if (fresh) {
            Lines changed = macro;
            for (std::size_t i = 1; i < changed.size(); ++i)
                changed[i] += " " + std::to_string(k);
            // No line is valid any more; only the size matters here.
            list.reset(std::move(changed), 0);
        } else {
            list.reset(k % 2 == 0 ? macro : Lines{"start"}, 0);
        }
        list.setJournal(nullptr);
        history.push(std::move(journal), 0, 0);
    }
    std::printf("%-44s %6d %6zu %10.2f\n", name, steps, history.steps(), mib(history.bytes()));
}

// This gives `count` lines of several kinds, no two alike (about 15 bytes
// each, as a recorded macro's lines).
Lines distinctLines(std::size_t count)
{
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back(i % 3 == 0 ? "input \"" + n + "\"" : i % 3 == 1 ? "put \"" + n + "\"" : "cmdid " + n);
    }
    return lines;
}

void printHistorySizes()
{
    const Lines largestFile = distinctLines(16382);
    const Lines longList = distinctLines(30000);
    // For comparison, this prints what one step would hold as a vector of
    // the lines themselves (the form the list keeps them in).
    for (const Lines* lines : {&largestFile, &longList}) {
        const std::size_t before = heapInUse();
        const Lines copy(lines->begin(), lines->end());
        std::size_t text = 0;
        for (const std::string& line : copy)
            text += line.size();
        std::printf("%zu lines: their text %.2f MiB, as a vector of strings %.2f MiB\n", copy.size(), mib(text),
                    mib(heapInUse() - before));
    }
    std::printf("\nundo history (at most %zu steps, %.0f MiB)\n", ListHistory::kDefaultSteps,
                mib(ListHistory::kDefaultBudget));
    std::printf("%-44s %6s %6s %10s\n", "whole-list steps", "made", "kept", "MiB");
    historySteps("16,382 lines, opened and cleared", largestFile, 100, false);
    historySteps("16,382 lines, opened and cleared", largestFile, 1000, false);
    historySteps("30,000 lines, opened and cleared", longList, 100, false);
    historySteps("30,000 lines, opened and cleared", longList, 1000, false);
    historySteps("16,382 lines, new lines each step", largestFile, 100, true);
    historySteps("30,000 lines, new lines each step", longList, 100, true);
    std::fflush(stdout);
}

} // namespace
} // namespace velquin

int main(int argc, char** argv)
{
    velquin::BudgetReporter reporter;
    if (const int status = velquin::RunBenchmarks(argc, argv, {10, "0.2"}, reporter); status != 0)
        return status;
    velquin::printHistorySizes();
    return 0;
}
