#pragma once
// The command list's undo history. Each step holds the splices that take one
// change back (as CommandList's journal records them) and the selected line
// before and after it. The lines a step holds are packed into immutable
// blocks of up to kBlockLines lines, and a block equal to one the history
// already holds becomes that same block, so lines shared between steps (a
// list cleared and opened again, converted and converted back) are stored once.
// The history keeps at most a number of steps and a budget of memory; past
// either, the oldest steps go.

#include "model/CommandList.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace velquin {

class ListHistory {
public:
    static constexpr std::size_t kDefaultSteps = 1000;
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20; // 64 MiB
    static constexpr std::size_t kBlockLines = 1024;

    explicit ListHistory(std::size_t maxSteps = kDefaultSteps, std::size_t budget = kDefaultBudget);
    ~ListHistory();
    ListHistory(const ListHistory&) = delete;
    ListHistory& operator=(const ListHistory&) = delete;

    // Records a change already made to the list: `journal`, as the list
    // recorded it meanwhile, and the selection before and after. The steps
    // that could be redone are dropped. A step with a `typingBox` whose splices all
    // rewrite one line merges with the step before when that one has the
    // same box, line and `mergeCount`. Then the oldest steps go while there
    // are more than the limit or they take more than the budget; the newest
    // step always stays.
    void push(std::vector<LineSplice> journal, int selectedBefore, int selectedAfter, const void* typingBox = nullptr,
              unsigned mergeCount = 0);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }

    // Takes back the last step done, or makes the last undone again, through
    // `apply` (CommandList::apply, or a model's apply that tells its view);
    // returns the selected line to show afterwards. Call them only when
    // canUndo() or canRedo() holds.
    using Apply = std::function<void(LineSplice&)>;
    int undo(const Apply& apply);
    int redo(const Apply& apply);

    void clear();

    // Returns the number of steps held, done and undone.
    std::size_t steps() const { return m_steps.size(); }
    // Returns the memory the steps take, close to what the allocator gives
    // out. Each block counts once, however many steps hold it, and each step
    // adds what it holds besides.
    std::size_t bytes() const;
    std::size_t budget() const { return m_budget; }

private:
    struct Block;
    struct Pool;
    using Blocks = std::vector<std::shared_ptr<const Block>>;
    struct Splice {
        std::size_t at;
        std::size_t count;
        Blocks lines;
    };
    struct Step {
        std::vector<Splice> splices;
        int selectedBefore;
        int selectedAfter;
        const void* typingBox;
        unsigned mergeCount;
        std::size_t bytes; // what the step holds besides its blocks
    };

    Blocks pack(std::vector<std::string> lines);
    static std::vector<std::string> unpack(const Blocks& blocks);
    static std::size_t ownBytes(const Step& step);
    // Applies the step's splices (forwards: first first), leaving in each
    // what it replaced.
    void run(Step& step, bool forwards, const Apply& apply);
    void dropOldest();
    void keepToBudget();

    std::size_t m_maxSteps;
    std::size_t m_budget;
    // The pool comes before the steps, so that it outlives the blocks they hold.
    std::unique_ptr<Pool> m_pool;
    std::deque<Step> m_steps;
    std::size_t m_done = 0; // steps [0, m_done) are done, the rest undone
    std::size_t m_stepBytes = 0;
};

} // namespace velquin
