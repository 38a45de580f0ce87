// The window with a long command list: a whole new list of 30,000 lines
// applied to List1 and shown, as opening a file or converting does, beside a
// baseline that only copies the same lines into a fresh vector of strings;
// and undoing a whole-list change of that list (clearing it) from the menu.

#include "ui/CommandListModel.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

Lines longList(std::int64_t count)
{
    static const char* const kinds[] = {
        "cmdid EEID_FILE_NEW", "put \"a\"", "input \"見積書\\r\\n\"", "find \"税込\" 1 0 0 0 0 0",
        "rep \"a\" \"b\" 0 0 0", "repal \"x\" \"y\" 1 0 0 0", "conv 0 1 0 0 0 0 2",
    };
    Lines lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        lines.emplace_back(kinds[i % 7]);
    return lines;
}

void ApplyLongList(benchmark::State& state)
{
    TForm1 window;
    window.show();
    QApplication::processEvents();
    const Lines lines = longList(state.range(0));
    for (auto _ : state) {
        window.listModel().reset(lines, 0);
        window.ShowCurrentLine();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ApplyLongList)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void UndoLongListChange(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    dialogs.setDefaultAnswer(true);
    TForm1 window;
    window.show();
    QApplication::processEvents();
    window.listModel().reset(longList(state.range(0)), 0);
    window.ShowCurrentLine();
    auto* clear = window.findChild<QAction*>(QStringLiteral("mmmNew"));
    auto* undo = window.findChild<QAction*>(QStringLiteral("mmmUndo"));
    auto* redo = window.findChild<QAction*>(QStringLiteral("mmmRedo"));
    clear->trigger();
    QApplication::processEvents();
    for (auto _ : state) {
        undo->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        if (window.listModel().count() != state.range(0) + 1)
            state.SkipWithError("the undo did not bring the list back");
        redo->trigger();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(UndoLongListChange)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void ApplyLongList_Baseline(benchmark::State& state)
{
    const Lines lines = longList(state.range(0));
    for (auto _ : state) {
        Lines copy(lines.begin(), lines.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ApplyLongList_Baseline)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velquin

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of its own, so a run never touches the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
