// Decoding and encoding the largest *.eq3 files the program opens, splitting
// and rewriting 30,000 lines. Every case runs at half and full size, beside a
// "_Baseline": the least work that gives the same output from the same input,
// written here as plainly as it can be for these inputs (a decoder that is one
// UTF-16 to UTF-8 loop, an encoder that reads the canonical lines decoding
// writes and nothing else, ...). Each baseline is checked to give exactly what
// our code gives before it is timed.
//
// By default every case runs 10 times in random interleaved order and the
// run ends with each case's ratio to its baseline, from the same run.

#include "model/CmdIdTable.h"
#include "model/MacroLine.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "tools/PutRunsToInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velquin {
namespace {

using Units = std::vector<std::uint16_t>;
using Lines = std::vector<std::string>;

// --- inputs -------------------------------------------------------------------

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

// --- the minimal decoder --------------------------------------------------------

// Names of the commands by number, looked up by indexing.
const std::vector<std::string_view>& namesByNumber()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> byNumber(65536);
        for (const CmdIdEntry& entry : CmdIdEntries())
            byNumber[static_cast<std::size_t>(entry.number) & 0xFFFFu] = entry.name;
        return byNumber;
    }();
    return names;
}

// One UTF-16 to UTF-8 loop with the escapes of a line; `p` has room for the
// most bytes a unit can take. Returns the end of what it wrote.
char* escapedMinimal(char* p, const std::uint16_t* units, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t u = units[i];
        if (u < 0x80) {
            switch (u) {
            case 0:
                std::memcpy(p, "\\x0000", 6);
                p += 6;
                break;
            case '\t':
                *p++ = '\\';
                *p++ = 't';
                break;
            case '\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case '\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case '"':
                *p++ = '\\';
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                *p++ = '\\';
                break;
            default: *p++ = static_cast<char>(u); break;
            }
        } else if (u < 0x800) {
            *p++ = static_cast<char>(0xC0 | (u >> 6));
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *p++ = static_cast<char>(0xE0 | (u >> 12));
            *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u <= 0xDBFF && i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const std::uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            *p++ = static_cast<char>(0xF0 | (cp >> 18));
            *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
            ++i;
        } else {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            *p++ = '\\';
            *p++ = 'x';
            for (int shift = 12; shift >= 0; shift -= 4)
                *p++ = kDigits[(u >> shift) & 0xF];
        }
    }
    return p;
}

// Each line is written into one scratch buffer and made a string in one step.
class MinimalDecoder {
public:
    explicit MinimalDecoder(const Units& image)
        : m_image(image)
        , m_scratch(6 * image.size() + 64)
    {
    }

    [[gnu::noinline]] Lines decode()
    {
        const std::vector<std::string_view>& names = namesByNumber();
        const std::size_t size = m_image.size();
        Lines lines;
        lines.reserve(size / 2);
        // The number of the command whose line was the last one made, if the
        // last line is one.
        constexpr std::uint32_t kNoCommand = 0x10000;
        std::uint32_t lastCommand = kNoCommand;
        std::size_t pos = 1;
        while (pos < size) {
            const std::uint16_t code = m_image[pos++];
            if (code == 2 && pos < size) {
                if (const std::uint16_t u = m_image[pos]; u >= 0x20 && u < 0x7F && u != '"' && u != '\\') {
                    // A typed character: a line of seven bytes.
                    const char line[] = {'p', 'u', 't', ' ', '"', static_cast<char>(u), '"'};
                    lines.emplace_back(line, sizeof line);
                    lastCommand = kNoCommand;
                    ++pos;
                    continue;
                }
            }
            if (code == 1 && pos < size && m_image[pos] == lastCommand) {
                // The same command as the record before: a copy of its line.
                lines.push_back(lines.back());
                ++pos;
                continue;
            }
            lastCommand = code == 1 && pos < size ? m_image[pos] : kNoCommand;
            char* const start = m_scratch.data();
            char* p = start;
            switch (code) {
            case 1:
            case 2:
                if (pos >= size)
                    return lines;
                if (code == 1) {
                    const std::string_view name = names[m_image[pos]];
                    p = put(p, "cmdid ");
                    p = name.empty() ? put(p, std::to_string(m_image[pos])) : put(p, name);
                } else {
                    p = put(p, "put \"");
                    p = escapedMinimal(p, m_image.data() + pos, 1);
                    *p++ = '"';
                }
                ++pos;
                break;
            case 3: p = text(put(p, "input"), pos); break;
            case 4: p = flags(text(put(p, "find"), pos), pos, 6); break;
            case 5:
            case 6:
                p = text(text(put(p, code == 5 ? "rep" : "repal"), pos), pos);
                p = flags(p, pos, code == 5 ? 3 : 4);
                break;
            case 7: {
                p = flags(put(p, "conv"), pos, 6);
                const std::uint16_t mode = at(pos++);
                *p++ = ' ';
                *p++ = static_cast<char>('0' + std::min<std::uint16_t>(mode, 3));
                break;
            }
            default: continue;
            }
            lines.emplace_back(start, static_cast<std::size_t>(p - start));
        }
        return lines;
    }

private:
    std::uint16_t at(std::size_t pos) const { return pos < m_image.size() ? m_image[pos] : 0; }

    static char* put(char* p, std::string_view text)
    {
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }

    char* flags(char* p, std::size_t& pos, int count) const
    {
        for (int i = 0; i < count; ++i) {
            *p++ = ' ';
            *p++ = at(pos++) != 0 ? '1' : '0';
        }
        return p;
    }

    char* text(char* p, std::size_t& pos) const
    {
        const std::size_t from = std::min(pos, m_image.size());
        std::size_t stop = from;
        while (stop < m_image.size() && m_image[stop] != 0)
            ++stop;
        *p++ = ' ';
        *p++ = '"';
        p = escapedMinimal(p, m_image.data() + from, stop - from);
        *p++ = '"';
        pos = stop + 1;
        return p;
    }

    const Units& m_image;
    std::vector<char> m_scratch;
};

// --- the minimal encoder --------------------------------------------------------

// Reads only the lines decoding writes (lower-case keywords, one blank between
// tokens, command names as the table spells them, well-formed literals) and
// checks nothing else: no encoder can do less for these lines.

const std::unordered_map<std::string_view, std::uint16_t>& numbersByName()
{
    static const std::unordered_map<std::string_view, std::uint16_t> numbers = [] {
        std::unordered_map<std::string_view, std::uint16_t> byName;
        for (const CmdIdEntry& entry : CmdIdEntries())
            byName.emplace(entry.name, static_cast<std::uint16_t>(entry.number));
        return byName;
    }();
    return numbers;
}

// The units of the literal starting at `p` (a quote), escapes resolved, up to
// its closing quote, written at `out`; returns the byte after the quote.
const char* literalMinimal(const char* p, const char* end, std::uint16_t*& out)
{
    ++p; // the opening quote
    while (p < end) {
        const auto b = static_cast<unsigned char>(*p);
        if (b == '"')
            return p + 1;
        if (b < 0x80) {
            if (b != '\\') {
                *out++ = b;
                ++p;
                continue;
            }
            const char e = p[1];
            if (e == 'x') {
                unsigned value = 0;
                for (int k = 2; k < 6; ++k) {
                    const char d = p[k];
                    value = value * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                }
                *out++ = static_cast<std::uint16_t>(value);
                p += 6;
                continue;
            }
            *out++ = e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : static_cast<std::uint16_t>(e);
            p += 2;
        } else if (b < 0xE0) {
            *out++ = static_cast<std::uint16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b < 0xF0) {
            *out++ = static_cast<std::uint16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else {
            const std::uint32_t cp = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6)
                | (p[3] & 0x3Fu);
            *out++ = static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            p += 4;
        }
    }
    return p;
}

const char* flagsMinimal(const char* p, int count, std::uint16_t*& out)
{
    for (int i = 0; i < count; ++i, p += 2)
        *out++ = p[1] == '1' ? 1 : 0;
    return p;
}

// Writes into room for the image up to the mark and the longest line past
// it, cut to its length at the end.
[[gnu::noinline]] Units encodeMinimal(const Lines& lines)
{
    const auto& numbers = numbersByName();
    std::size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    Units image(kImageMarkUnits + longest + 16);
    std::uint16_t* const begin = image.data();
    std::uint16_t* out = begin;
    *out++ = kImageMarker;
    const std::string* previous = nullptr;
    std::uint16_t* record = out;
    for (const std::string& line : lines) {
        if (static_cast<std::size_t>(out - begin) > kImageMarkUnits)
            break;
        const char* p = line.data();
        const char* const end = p + line.size();
        if (line.size() == 7 && std::memcmp(p, "put \"", 5) == 0 && p[6] == '"'
            && static_cast<unsigned char>(p[5]) < 0x80 && p[5] != '\\' && p[5] != '"') {
            *out++ = 2;
            *out++ = static_cast<unsigned char>(p[5]);
            previous = nullptr;
            continue;
        }
        if (previous != nullptr && *previous == line) {
            // The same line again stores the same record again.
            const std::ptrdiff_t length = out - record;
            std::memcpy(out, record, static_cast<std::size_t>(length) * 2);
            record = out;
            out += length;
            continue;
        }
        previous = &line;
        record = out;
        const std::size_t space = std::min(line.find(' '), line.size());
        const std::string_view keyword(p, space);
        p += space + 1;
        if (keyword == "put") {
            *out++ = 2;
            literalMinimal(p, end, out);
        } else if (keyword == "cmdid") {
            *out++ = 1;
            *out++ = numbers.at(std::string_view(p, static_cast<std::size_t>(end - p)));
        } else if (keyword == "input") {
            *out++ = 3;
            literalMinimal(p, end, out);
            *out++ = 0;
        } else if (keyword == "find") {
            *out++ = 4;
            p = literalMinimal(p, end, out);
            *out++ = 0;
            flagsMinimal(p, 6, out);
        } else if (keyword == "rep" || keyword == "repal") {
            *out++ = keyword == "rep" ? 5 : 6;
            p = literalMinimal(p, end, out);
            *out++ = 0;
            p = literalMinimal(p + 1, end, out);
            *out++ = 0;
            flagsMinimal(p, keyword == "rep" ? 3 : 4, out);
        } else if (keyword == "conv") {
            *out++ = 7;
            p = flagsMinimal(p - 1, 6, out);
            *out++ = static_cast<std::uint16_t>(p[1] - '0');
        }
    }
    image.resize(static_cast<std::size_t>(out - begin));
    return image;
}

// --- the minimal tokenizer and rewrite ------------------------------------------

// What ends a run of plain bytes: outside quotes a blank or a quote, inside
// a quote or a backslash.
constexpr std::array<unsigned char, 256> kSplitStops = [] {
    std::array<unsigned char, 256> stops{};
    stops[' '] = stops['\t'] = 1;
    stops['"'] = 3;
    stops['\\'] = 2;
    return stops;
}();

// The tokens of one line in a vector of their own, token 0 in small letters:
// one pass for the bounds, one allocation for the vector, one copy a token.
[[gnu::noinline]] MacroTokens splitMinimal(std::string_view line)
{
    std::string_view found[10];
    std::size_t count = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    while (count < 10) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p == end)
            break;
        const char* const begin = p;
        while (p < end) {
            while (p < end && (kSplitStops[static_cast<unsigned char>(*p)] & 1) == 0)
                ++p;
            if (p == end || *p != '"')
                break;
            for (++p; p < end && *p != '"'; ++p) {
                while (p < end && (kSplitStops[static_cast<unsigned char>(*p)] & 2) == 0)
                    ++p;
                if (p == end || *p == '"')
                    break;
                if (p + 1 < end && (p[1] == '"' || p[1] == '\\'))
                    ++p;
            }
            if (p < end)
                ++p;
        }
        found[count++] = std::string_view(begin, static_cast<std::size_t>(p - begin));
    }
    std::vector<std::string> tokens;
    tokens.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        tokens.emplace_back(found[i]);
    if (count > 0) {
        for (char& c : tokens[0])
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return MacroTokens(std::move(tokens));
}

// Runs of `put "c"` become one input line; any other line ends the run and
// stays as it is (an Enter put, or a line of another kind). The input line
// is built in one string that keeps its room from run to run.
[[gnu::noinline]] Lines putRunsMinimal(const Lines& lines)
{
    constexpr std::string_view kOpen = "input \"";
    Lines out;
    std::string pending(kOpen);
    const auto flush = [&] {
        if (pending.size() > kOpen.size()) {
            pending += '"';
            out.push_back(pending);
            pending.resize(kOpen.size());
        }
    };
    for (const std::string& line : lines) {
        if (line.size() == 7 && std::memcmp(line.data(), "put \"", 5) == 0 && line[6] == '"' && line[5] != '\\'
            && line[5] != '"') {
            pending += line[5];
        } else {
            flush();
            out.push_back(line);
        }
    }
    flush();
    return out;
}

// --- the cases ----------------------------------------------------------------

// The fastest repetition, the one least disturbed by other work on the machine.
double fastest(const std::vector<double>& times)
{
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

// Half and full size, in microseconds, with the fastest repetition reported.
void sizes(benchmark::internal::Benchmark* bench, std::int64_t half, std::int64_t full)
{
    bench->Arg(half)->Arg(full)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
}

// Files of 32767 and 65535 bytes; lists of 15,000 and 30,000 lines.
void fileSizes(benchmark::internal::Benchmark* bench)
{
    sizes(bench, 32767, 65535);
}

void lineCounts(benchmark::internal::Benchmark* bench)
{
    sizes(bench, 15000, 30000);
}

bool sameTokens(const Lines& lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
        return splitMinimal(line).tokens() == SplitMacroLine(line, 10).tokens();
    });
}

// One timed pass, kept out of line so that bench/instructions.sh can count
// its instructions alone.
template <typename Function>
[[gnu::noinline]] auto timedPass(Function& function)
{
    return function();
}

// Times `function`, after one untimed pass so that every case meets a heap
// that has already served the same job.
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
    timeIt<Lines>(state, image.size(), [&] { return DecodeImage(image); });
}

template <Units (*Make)(std::int64_t)>
void BM_Decode_Baseline(benchmark::State& state)
{
    const Units image = Make(state.range(0));
    MinimalDecoder decoder(image);
    if (decoder.decode() != DecodeImage(image))
        return state.SkipWithError("the minimal decoder gives other lines");
    timeIt<Lines>(state, image.size(), [&] { return decoder.decode(); });
}

template <Units (*Make)(std::int64_t)>
void BM_Encode(benchmark::State& state)
{
    const Lines lines = withStart(DecodeImage(Make(state.range(0))));
    const EncodeResult check = EncodeMacro(lines);
    if (check.fault || check.firstLeftOut)
        return state.SkipWithError("the macro does not store whole");
    timeIt<Units>(state, check.image.size(), [&] { return EncodeMacro(lines).image; });
}

template <Units (*Make)(std::int64_t)>
void BM_Encode_Baseline(benchmark::State& state)
{
    const Lines lines = withStart(DecodeImage(Make(state.range(0))));
    const Units image = EncodeMacro(lines).image;
    if (encodeMinimal(lines) != image)
        return state.SkipWithError("the minimal encoder gives another image");
    timeIt<Units>(state, image.size(), [&] { return encodeMinimal(lines); });
}

#define VELQUIN_FILE_BENCH(name, maker)                                                                                \
    BENCHMARK_TEMPLATE(BM_Decode, maker)->Name("Decode" name)->Apply(fileSizes);                                       \
    BENCHMARK_TEMPLATE(BM_Decode_Baseline, maker)->Name("Decode" name "_Baseline")->Apply(fileSizes);                  \
    BENCHMARK_TEMPLATE(BM_Encode, maker)->Name("Encode" name)->Apply(fileSizes);                                       \
    BENCHMARK_TEMPLATE(BM_Encode_Baseline, maker)->Name("Encode" name "_Baseline")->Apply(fileSizes)

VELQUIN_FILE_BENCH("Puts", putImage);
VELQUIN_FILE_BENCH("CmdidRuns", cmdidRunImage);
VELQUIN_FILE_BENCH("LongInputs", longInputImage);

// Every line split into its own MacroTokens; the result of the last line is
// kept so that none of the work can be left out.
template <MacroTokens (*Split)(std::string_view)>
void splitAll(benchmark::State& state)
{
    const Lines lines = mixedLines(state.range(0));
    if (!sameTokens(lines))
        return state.SkipWithError("the minimal tokenizer gives other tokens");
    auto pass = [&] {
        for (const std::string& line : lines) {
            MacroTokens tokens = Split(line);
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

MacroTokens splitOurs(std::string_view line)
{
    return SplitMacroLine(line, 10);
}

BENCHMARK_TEMPLATE(splitAll, splitOurs)->Name("Split")->Apply(lineCounts);
BENCHMARK_TEMPLATE(splitAll, splitMinimal)->Name("Split_Baseline")->Apply(lineCounts);

void BM_PutRunsToInput(benchmark::State& state)
{
    const Lines lines = putLines(state.range(0));
    timeIt<Lines>(state, lines.size(), [&] { return PutRunsToInput(lines); });
}

void BM_PutRunsToInput_Baseline(benchmark::State& state)
{
    const Lines lines = putLines(state.range(0));
    if (putRunsMinimal(lines) != PutRunsToInput(lines))
        return state.SkipWithError("the minimal rewrite gives other lines");
    timeIt<Lines>(state, lines.size(), [&] { return putRunsMinimal(lines); });
}

BENCHMARK(BM_PutRunsToInput)->Name("PutRunsToInput")->Apply(lineCounts);
BENCHMARK(BM_PutRunsToInput_Baseline)->Name("PutRunsToInput_Baseline")->Apply(lineCounts);

// --- reporting ------------------------------------------------------------------

// The console report, then each case beside its baseline: the ratio of the
// medians and of the fastest repetitions, all from this run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate)
                continue;
            Times& times = m_times[run.run_name.str()];
            if (run.aggregate_name == "median")
                times.median = microseconds(run);
            else if (run.aggregate_name == "min")
                times.min = microseconds(run);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %12s %8s %8s %6s\n", "case", "median us", "baseline us", "ratio", "min ratio",
                    "goal");
        bool allMet = true;
        for (const auto& [name, times] : m_times) {
            const std::size_t slash = name.find('/');
            const std::string function = name.substr(0, slash);
            if (function.ends_with("_Baseline"))
                continue;
            const auto baseline = m_times.find(function + "_Baseline" + name.substr(slash));
            if (baseline == m_times.end() || baseline->second.median <= 0 || baseline->second.min <= 0)
                continue;
            const double ratio = times.median / baseline->second.median;
            const double minRatio = times.min / baseline->second.min;
            allMet = allMet && ratio <= 2.0;
            std::printf("%-28s %12.1f %12.1f %8.2f %8.2f %6s\n", name.c_str(), times.median, baseline->second.median,
                        ratio, minRatio, ratio <= 2.0 ? "<= 2" : "MISS");
        }
        std::printf("%s\n", allMet ? "every case within 2x of its baseline" : "some cases miss 2x of their baseline");
        std::fflush(stdout);
    }

private:
    static double microseconds(const Run& run)
    {
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
    }

    struct Times {
        double median = 0;
        double min = 0;
    };
    std::map<std::string, Times> m_times;
};

} // namespace
} // namespace velquin

int main(int argc, char** argv)
{
    // Defaults first, so that flags given on the command line win.
    std::vector<char*> args = {argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=10", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    velquin::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
