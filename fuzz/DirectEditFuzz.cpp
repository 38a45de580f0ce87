// Any bytes as the text of direct edit mode, with a caret line and a kind
// to add: the applied lines are trimmed stored commands that apply again to
// themselves and survive being loaded into the editor; an added default
// line lands whole on the caret's next line, the rest of the text kept.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "model/CommandList.h"
#include "model/DirectEdit.h"
#include "model/MacroLine.h"
#include "text/TextUnits.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velquin;
    fuzz::FuzzInput input(data, size);
    const std::size_t caretLine = input.byte();
    const auto kind = static_cast<CommandKind>(1 + input.byte() % 7);
    const std::string_view text = input.rest();

    const std::vector<std::string> lines = ApplyEditorText(text);
    std::string joined;
    for (const std::string& line : lines) {
        VELQUIN_FUZZ_CHECK(!line.empty());
        VELQUIN_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        VELQUIN_FUZZ_CHECK(static_cast<unsigned char>(line.front()) > 0x20);
        VELQUIN_FUZZ_CHECK(static_cast<unsigned char>(line.back()) > 0x20);
        const CommandKind lineKind = KindOfLine(line);
        VELQUIN_FUZZ_CHECK(lineKind != CommandKind::None && lineKind != CommandKind::Start);
        joined += line + "\n";
    }
    VELQUIN_FUZZ_CHECK(ApplyEditorText(joined) == lines);
    CommandList list;
    std::vector<std::string> macro{std::string(kStartLine)};
    macro.insert(macro.end(), lines.begin(), lines.end());
    list.reset(macro, static_cast<int>(caretLine % macro.size()));
    const EditorText loaded = LoadEditorText(list);
    VELQUIN_FUZZ_CHECK(loaded.text == joined);
    VELQUIN_FUZZ_CHECK(CountEditorLines(loaded.text) == lines.size());

    const std::size_t before = CountEditorLines(text);
    const EditorInsertion insertion = PlanEditorInsertion(text, caretLine, kind);
    const std::string result = ApplyEditorInsertion(text, insertion);
    VELQUIN_FUZZ_CHECK(result.size() == text.size() + insertion.inserted.size());
    VELQUIN_FUZZ_CHECK(CountEditorLines(result) == before + 1);
    const std::size_t start = EditorLineOffset(result, insertion.caretLine);
    std::size_t end = EditorLineOffset(result, insertion.caretLine + 1);
    std::string_view added = std::string_view(result).substr(start, end - start);
    if (added.ends_with('\n'))
        added.remove_suffix(1);
    if (added.ends_with('\r'))
        added.remove_suffix(1);
    const std::string defaultLine = DefaultLine(kind);
    VELQUIN_FUZZ_CHECK(added == defaultLine);
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < defaultLine.size(); ++characters)
        pos += Utf8CharLength(defaultLine, pos);
    VELQUIN_FUZZ_CHECK(insertion.caretColumn <= characters);
    // Everything else stays: the text is the result less the inserted piece.
    const std::size_t cut = result.find(insertion.inserted, start == 0 ? 0 : start - 1);
    VELQUIN_FUZZ_CHECK(cut != std::string::npos);
    VELQUIN_FUZZ_CHECK(result.substr(0, cut) + result.substr(cut + insertion.inserted.size()) == text);
    return 0;
}
