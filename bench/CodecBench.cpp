// Decoding and encoding the largest *.eq3 files the program opens, splitting
// and rewriting 30,000 lines. Every case runs at half and full size; every
// "Baseline" case copies the same output lines into a fresh vector of
// strings, the least any implementation has to do (for PutRunsToInput also
// one that copies its input lines).

#include "model/CmdIdTable.h"
#include "model/MacroLine.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "tools/PutRunsToInput.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace velquin {
namespace {

using Units = std::vector<std::uint16_t>;
using Lines = std::vector<std::string>;

// Units of the image of a file of `fileBytes` bytes.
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
    // Every command that saving accepts (EEID_QUICK_MACRO_RUN it refuses).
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

void copyLines(benchmark::State& state, const Lines& lines)
{
    for (auto _ : state) {
        Lines copy(lines.begin(), lines.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

// --- decoding -----------------------------------------------------------------

template <Units (*Make)(std::int64_t)>
void BM_Decode(benchmark::State& state)
{
    const Units image = Make(state.range(0));
    for (auto _ : state) {
        Lines lines = DecodeImage(image);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DecodeImage(image).size()));
}

template <Units (*Make)(std::int64_t)>
void BM_Decode_Baseline(benchmark::State& state)
{
    copyLines(state, DecodeImage(Make(state.range(0))));
}

// --- encoding -----------------------------------------------------------------

template <Units (*Make)(std::int64_t)>
void BM_Encode(benchmark::State& state)
{
    const Lines lines = withStart(DecodeImage(Make(state.range(0))));
    const EncodeResult check = EncodeMacro(lines);
    if (check.fault || check.firstLeftOut) {
        state.SkipWithError("the macro does not store whole");
        return;
    }
    for (auto _ : state) {
        EncodeResult result = EncodeMacro(lines);
        benchmark::DoNotOptimize(result.image.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

template <Units (*Make)(std::int64_t)>
void BM_Encode_Baseline(benchmark::State& state)
{
    copyLines(state, withStart(DecodeImage(Make(state.range(0)))));
}

#define VELQUIN_FILE_BENCH(name, maker)                                                       \
    BENCHMARK_TEMPLATE(BM_Decode, maker)->Name("Decode" name)->Arg(32767)->Arg(65535);          \
    BENCHMARK_TEMPLATE(BM_Decode_Baseline, maker)->Name("Decode" name "_Baseline")->Arg(32767)->Arg(65535); \
    BENCHMARK_TEMPLATE(BM_Encode, maker)->Name("Encode" name)->Arg(32767)->Arg(65535);          \
    BENCHMARK_TEMPLATE(BM_Encode_Baseline, maker)->Name("Encode" name "_Baseline")->Arg(32767)->Arg(65535)

VELQUIN_FILE_BENCH("Puts", putImage);
VELQUIN_FILE_BENCH("CmdidRuns", cmdidRunImage);
VELQUIN_FILE_BENCH("LongInputs", longInputImage);

// --- splitting and rewriting lines -------------------------------------------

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

void BM_Split(benchmark::State& state)
{
    const Lines lines = mixedLines(state.range(0));
    for (auto _ : state) {
        for (const std::string& line : lines) {
            MacroTokens tokens = SplitMacroLine(line, 10);
            benchmark::DoNotOptimize(tokens.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Split_Baseline(benchmark::State& state)
{
    Lines tokens;
    for (const std::string& line : mixedLines(state.range(0))) {
        const MacroTokens split = SplitMacroLine(line, 10);
        tokens.insert(tokens.end(), split.tokens().begin(), split.tokens().end());
    }
    copyLines(state, tokens);
}

BENCHMARK(BM_Split)->Name("Split")->Arg(15000)->Arg(30000);
BENCHMARK(BM_Split_Baseline)->Name("Split_Baseline")->Arg(15000)->Arg(30000);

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

void BM_PutRunsToInput(benchmark::State& state)
{
    const Lines lines = putLines(state.range(0));
    for (auto _ : state) {
        Lines result = PutRunsToInput(lines);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PutRunsToInput_Baseline(benchmark::State& state)
{
    copyLines(state, PutRunsToInput(putLines(state.range(0))));
}

// The rewrite turns 30,000 lines into a few hundred, so copying its output
// costs next to nothing; copying the lines it reads is reported beside it.
void BM_PutRunsToInput_InputBaseline(benchmark::State& state)
{
    copyLines(state, putLines(state.range(0)));
}

BENCHMARK(BM_PutRunsToInput)->Name("PutRunsToInput")->Arg(15000)->Arg(30000);
BENCHMARK(BM_PutRunsToInput_Baseline)->Name("PutRunsToInput_Baseline")->Arg(15000)->Arg(30000);
BENCHMARK(BM_PutRunsToInput_InputBaseline)->Name("PutRunsToInput_InputBaseline")->Arg(15000)->Arg(30000);

} // namespace
} // namespace velquin

BENCHMARK_MAIN();
