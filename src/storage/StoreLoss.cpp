/*
 * Finds what storing macro lines would drop or change. A line is split into tokens and its texts
 * are turned into units, where the known cuts are measured directly. Only a line without such a
 * cut goes through the general comparison with its stored form. The function for a whole list
 * needs the result of encoding that same list, since it takes from there where storing stopped.
 */
#include "storage/StoreLoss.h"

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "storage/WrittenAsStored.h"

#include <iterator>

namespace velquin {

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void addTextLoss(std::vector<StoreLoss>& losses, std::string_view token, std::size_t index)
{
    // The search runs on units because a zero is written as an escape. The token "ab\x0000cd"
    // gives five units with the zero at index 2, so the loss holds the zero and "cd".
    const std::u16string units = LiteralToUnits(token);
    const std::size_t zero = units.find(u'\0');
    if (zero == std::u16string::npos)
        return;
    StoreLoss loss;
    loss.line = index;
    loss.kind = StoreLossKind::TextCutAtZero;
    loss.lost = units.substr(zero);
    losses.push_back(std::move(loss));
}

} // namespace

std::vector<StoreLoss> LossesOfLine(std::string_view line, std::size_t index)
{
    std::vector<StoreLoss> losses;
    const MacroTokens tokens = SplitMacroLine(line, 10);
    switch (KindOfKeyword(tokens[0])) {
    case CommandKind::Put: {
        const std::u16string units = LiteralToUnits(tokens[1]);
        if (units.size() > 1) {
            StoreLoss loss;
            loss.line = index;
            loss.kind = StoreLossKind::PutFirstUnit;
            loss.lost = units.substr(1);
            loss.kept = units.substr(0, 1);
            // U+1F600 is the pair D83D DE00, so D83D is kept, DE00 is lost and the flag is set. It
            // stays false when the text holds more than the pair.
            loss.splitsCharacter = units.size() == 2 && isHighSurrogate(units[0]) && isLowSurrogate(units[1]);
            losses.push_back(std::move(loss));
        }
        break;
    }
    case CommandKind::Input:
    case CommandKind::Find: addTextLoss(losses, tokens[1], index); break;
    case CommandKind::Rep:
    case CommandKind::Repal:
        // Both texts are checked, so one line can give two losses.
        addTextLoss(losses, tokens[1], index);
        addTextLoss(losses, tokens[2], index);
        break;
    case CommandKind::None:
    case CommandKind::Start:
    case CommandKind::Cmdid:
    case CommandKind::Conv: break;
    }
    // The losses above name exactly what goes. Any other difference is shown
    // by the line that is stored instead.
    if (losses.empty()) {
        // The optional is tested and not its text, so an empty stored line still counts as a loss.
        if (std::optional<std::string> stored = StoredOtherThanWritten(line)) {
            StoreLoss loss;
            loss.line = index;
            loss.kind = StoreLossKind::NotAsWritten;
            loss.stored = std::move(*stored);
            losses.push_back(std::move(loss));
        }
    }
    return losses;
}

std::vector<StoreLoss> FindStoreLosses(const std::vector<std::string>& lines, const EncodeResult& result)
{
    std::vector<StoreLoss> losses;
    if (result.fault)
        return losses;
    const std::size_t stored = result.firstLeftOut ? *result.firstLeftOut : lines.size();
    for (std::size_t i = 0; i < stored && i < lines.size(); ++i) {
        // A line equal to the one before loses the same, and it is named too.
        std::vector<StoreLoss> lineLosses = LossesOfLine(lines[i], i);
        losses.insert(losses.end(), std::make_move_iterator(lineLosses.begin()),
                      std::make_move_iterator(lineLosses.end()));
    }
    if (result.firstLeftOut && *result.firstLeftOut < lines.size()) {
        StoreLoss loss;
        loss.line = *result.firstLeftOut;
        loss.kind = StoreLossKind::PastMark;
        loss.linesLeftOut = lines.size() - *result.firstLeftOut;
        losses.push_back(std::move(loss));
    }
    return losses;
}

} // namespace velquin
