/*
 * Keeps the undo steps of a line list, with their text in blocks that steps share when the content
 * is equal. A pushed journal is packed into blocks, which the steps own and the pool finds again
 * by hash. Undo and redo run one step through the caller's apply function and pack what it hands
 * back, so the same step then serves the other direction. The index m_done splits the steps into
 * done and undone. Two running totals, one for blocks and one for steps, decide when the oldest
 * steps go.
 */
#include "model/ListHistory.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace velquin {

// A block holds its lines one after another in one string; line i ends at
// ends[i].
struct ListHistory::Block {
    std::string text;
    // The lines "ab", "" and "cde" are stored as "abcde" with the ends 2, 2 and 5; an empty line
    // repeats the end before it.
    std::vector<std::size_t> ends;
    std::size_t hash = 0;

    std::size_t bytes() const { return sizeof(Block) + text.capacity() + ends.capacity() * sizeof(std::size_t); }
    bool operator==(const Block& other) const { return text == other.text && ends == other.ends; }
};

// The pool holds every live block by the hash of its content, and the memory
// the blocks take. A block's deleter takes it out.
struct ListHistory::Pool {
    // The pointers are weak so that an entry here does not keep a block alive after its last step
    // has gone.
    std::unordered_multimap<std::size_t, std::weak_ptr<const Block>> byHash;
    std::size_t bytes = 0;

    // This is roughly what the shared pointer's own bookkeeping and the entry
    // above take.
    static constexpr std::size_t kPerBlock = 96;

    // Runs as the deleter once no shared pointer is left, so the block's own entry has expired by
    // then and the sweep over its hash removes it.
    void release(const Block* block)
    {
        // This takes off exactly what pack() added, because a shared block is const and its
        // capacities no longer change.
        bytes -= block->bytes() + kPerBlock;
        const auto [first, last] = byHash.equal_range(block->hash);
        for (auto it = first; it != last;) {
            if (it->second.expired())
                it = byHash.erase(it);
            else
                ++it;
        }
        delete block;
    }
};

ListHistory::ListHistory(std::size_t maxSteps, std::size_t budget)
    : m_maxSteps(std::max<std::size_t>(1, maxSteps))
    , m_budget(budget)
    , m_pool(std::make_unique<Pool>())
{
}

ListHistory::~ListHistory()
{
    // The blocks go back to the pool while it is still there.
    m_steps.clear();
}

ListHistory::Blocks ListHistory::pack(std::vector<std::string> lines)
{
    Blocks blocks;
    // The division rounds up: 2500 lines give (2500 + 1023) / 1024 = 3 blocks, of 1024, 1024 and
    // 452 lines. No lines give no block.
    blocks.reserve((lines.size() + kBlockLines - 1) / kBlockLines);
    for (std::size_t first = 0; first < lines.size(); first += kBlockLines) {
        const std::size_t last = std::min(lines.size(), first + kBlockLines);
        auto block = std::make_unique<Block>();
        std::size_t size = 0;
        for (std::size_t i = first; i < last; ++i)
            size += lines[i].size();
        block->text.reserve(size);
        block->ends.reserve(last - first);
        for (std::size_t i = first; i < last; ++i) {
            block->text += lines[i];
            block->ends.push_back(block->text.size());
        }
        const std::string_view ends(reinterpret_cast<const char*>(block->ends.data()),
                                    block->ends.size() * sizeof(std::size_t));
        // The ends are hashed too, since "ab", "c" and "a", "bc" have the same text but different
        // lines.
        block->hash = std::hash<std::string_view>{}(block->text) ^ (std::hash<std::string_view>{}(ends)*31);

        std::shared_ptr<const Block> shared;
        const auto [from, to] = m_pool->byHash.equal_range(block->hash);
        // Different blocks may have the same hash, so the content decides; an expired entry locks
        // to null and is passed over.
        for (auto it = from; it != to && !shared; ++it) {
            std::shared_ptr<const Block> known = it->second.lock();
            if (known && *known == *block)
                shared = std::move(known);
        }
        if (!shared) {
            Pool* const pool = m_pool.get();
            // The bytes are added before the shared pointer is made, because its constructor calls
            // the deleter if it fails, and that subtracts them.
            m_pool->bytes += block->bytes() + Pool::kPerBlock;
            const std::size_t hash = block->hash;
            shared = std::shared_ptr<const Block>(block.release(), [pool](const Block* b) { pool->release(b); });
            m_pool->byHash.emplace(hash, shared);
        }
        blocks.push_back(std::move(shared));
    }
    return blocks;
}

std::vector<std::string> ListHistory::unpack(const Blocks& blocks)
{
    std::size_t count = 0;
    for (const auto& block : blocks)
        count += block->ends.size();
    std::vector<std::string> lines;
    lines.reserve(count);
    for (const auto& block : blocks) {
        std::size_t begin = 0;
        for (const std::size_t end : block->ends) {
            lines.emplace_back(block->text, begin, end - begin);
            begin = end;
        }
    }
    return lines;
}

std::size_t ListHistory::ownBytes(const Step& step)
{
    std::size_t bytes = sizeof(Step) + step.splices.capacity() * sizeof(Splice);
    for (const Splice& splice : step.splices)
        bytes += splice.lines.capacity() * sizeof(Blocks::value_type);
    return bytes;
}

std::size_t ListHistory::bytes() const
{
    return m_pool->bytes + m_stepBytes;
}

void ListHistory::push(std::vector<LineSplice> journal, int selectedBefore, int selectedAfter, const void* typingBox,
                       unsigned mergeCount)
{
    if (journal.empty())
        return;
    while (m_steps.size() > m_done) {
        m_stepBytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }

    // True when every splice swaps one line for one line at the same index.
    const bool oneLine = std::all_of(journal.begin(), journal.end(), [&](const LineSplice& splice) {
        return splice.count == 1 && splice.lines.size() == 1 && splice.at == journal.front().at;
    });
    if (!oneLine) {
        typingBox = nullptr;
    } else {
        // Undo needs only the line as it was before the first rewrite.
        journal.resize(1);
        if (typingBox && !m_steps.empty()) {
            // A step with a typing box went through the one-line branch, so it has exactly one
            // splice to compare.
            Step& last = m_steps.back();
            if (last.typingBox == typingBox && last.mergeCount == mergeCount
                && last.splices.front().at == journal.front().at) {
                // The step before keeps the line as it was before its first key.
                last.selectedAfter = selectedAfter;
                return;
            }
        }
    }

    Step step{{}, selectedBefore, selectedAfter, typingBox, mergeCount, 0};
    step.splices.reserve(journal.size());
    for (LineSplice& splice : journal)
        step.splices.push_back(Splice{splice.at, splice.count, pack(std::move(splice.lines))});
    step.bytes = ownBytes(step);
    m_stepBytes += step.bytes;
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();

    // The total is read again each time, since dropping a step frees just the blocks that no other
    // step shares.
    while (m_steps.size() > 1 && (m_steps.size() > m_maxSteps || bytes() > m_budget))
        dropOldest();
}

// The indices of the remaining steps shift down by one, so m_done moves with them.
void ListHistory::dropOldest()
{
    m_stepBytes -= m_steps.front().bytes;
    m_steps.pop_front();
    if (m_done > 0)
        --m_done;
}

void ListHistory::run(Step& step, bool forwards, const Apply& apply)
{
    // The old blocks stay held until the assignment, so lines that come back unchanged find them
    // in the pool.
    const auto one = [&](Splice& splice) {
        LineSplice lines{splice.at, splice.count, unpack(splice.lines)};
        apply(lines);
        splice.count = lines.count;
        splice.lines = pack(std::move(lines.lines));
    };
    // Later splices count their positions in the list as earlier ones left it, so taking them back
    // starts from the last.
    if (forwards)
        std::for_each(step.splices.begin(), step.splices.end(), one);
    else
        std::for_each(step.splices.rbegin(), step.splices.rend(), one);
    // Packing the replaced lines can change the number of blocks, so the step's share of the total
    // is renewed.
    m_stepBytes -= step.bytes;
    step.bytes = ownBytes(step);
    m_stepBytes += step.bytes;
}

int ListHistory::undo(const Apply& apply)
{
    // With three steps done, this runs index 2 and leaves m_done at 2, the index redo() would run
    // next.
    Step& step = m_steps[--m_done];
    run(step, false, apply);
    const int selected = step.selectedBefore;
    keepToBudget();
    return selected;
}

int ListHistory::redo(const Apply& apply)
{
    Step& step = m_steps[m_done++];
    run(step, true, apply);
    const int selected = step.selectedAfter;
    keepToBudget();
    return selected;
}

// Steps waiting for redo are not dropped, so the total may stay above the budget.
void ListHistory::keepToBudget()
{
    // An undo or redo may make the history larger, because the lines it took
    // out may be new to it. The oldest steps done then go, never the one just
    // undone or redone.
    while (m_done > 1 && bytes() > m_budget)
        dropOldest();
}

void ListHistory::clear()
{
    // Destroying the steps releases their blocks, which brings the pool's total down; m_stepBytes
    // has to be reset by hand.
    m_steps.clear();
    m_done = 0;
    m_stepBytes = 0;
}

} // namespace velquin
