// The window with a long command list: a whole new list of 30,000 lines
// applied to List1 and shown, as opening a file or converting does, beside a
// baseline that only copies the same lines into a fresh vector of strings;
// and undoing a whole-list change of that list (clearing it) from the menu;
// opening a macro file from the menu beside a plain Qt window that reads,
// decodes and shows the same file and saves its settings once.

#include "ui/CommandListModel.h"
#include "ui/DirectEditHighlighter.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TForm1.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStringListModel>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

Lines longList(std::int64_t count)
{
    static const char* const kinds[] = {
        "cmdid EEID_FILE_NEW",    "put \"a\"",
        "input \"見積書\\r\\n\"", "find \"税込\" 1 0 0 0 0 0",
        "rep \"a\" \"b\" 0 0 0",  "repal \"x\" \"y\" 1 0 0 0",
        "conv 0 1 0 0 0 0 2",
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

// --- Opening a file -------------------------------------------------------------------

// A macro file of `count` lines in `folder`, or the largest one of the long
// list that may still be opened when `count` is 0.
QString macroFile(const QTemporaryDir& folder, std::int64_t count)
{
    std::string bytes;
    for (std::int64_t n = count ? count : 12000; n > 0; n -= 100) {
        bytes = Eq3FileBytes(EncodeMacro(longList(n)).image);
        if (bytes.size() <= kMacroFileMaxSize)
            break;
    }
    const QString path = folder.filePath(QStringLiteral("macro.eq3"));
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// Open from the menu, the file dialog answered at once, the question of a
// list holding more than start answered Yes; until the window is idle.
void OpenFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = macroFile(folder, state.range(0));
    ScriptedDialogs dialogs;
    dialogs.setDefaultAnswer(true);
    TForm1 window;
    window.show();
    QApplication::processEvents();
    auto* open = window.findChild<QAction*>(QStringLiteral("mmmOpen"));
    for (auto _ : state) {
        dialogs.queueFileName(path);
        open->trigger();
        QApplication::processEvents();
    }
    if (window.listModel().count() < 2)
        state.SkipWithError("the file was not opened");
}

// The floor: a plain Qt window reads, checks and decodes the same file,
// shows its lines in a list with the first selected, and saves its settings
// (the folder, two switches, the recent file) through QSettings, which
// reads the file and replaces it with one flushed write.
void OpenFile_PlainQt(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = macroFile(folder, state.range(0));
    const QString settingsFile = folder.filePath(QStringLiteral("plain.ini"));
    QListView view;
    // Rows of one height, as a list of one-line texts would set up.
    view.setUniformItemSizes(true);
    QStringListModel model;
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const auto file = ReadEq3File(path.toStdString());
        QStringList lines{QStringLiteral("start")};
        for (const std::string& line : DecodeImage(file.image))
            lines << QString::fromStdString(line);
        model.setStringList(lines);
        view.setCurrentIndex(model.index(0));
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Data/DialogPath"), folder.path() + QLatin1Char('/'));
        settings.setValue(QStringLiteral("Data/DeleteMessage"), 1);
        settings.setValue(QStringLiteral("Data/InsStrEscChk"), 0);
        settings.setValue(QStringLiteral("Recent/File1"), path);
        settings.sync();
        QApplication::processEvents();
    }
}
// 100 lines, and the largest file (about 10,000 lines in 65,535 bytes).
BENCHMARK(OpenFile)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFile_PlainQt)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// Direct edit mode with the same list: entering it (the memo filled and
// highlighted where it is in view) and leaving it; `_NoHighlight` is the
// same without the highlighter, which shows what highlighting adds, and
// `_PlainQt` the same text in a plain QPlainTextEdit.
void enterAndLeave(benchmark::State& state, bool highlight)
{
    TForm1 window;
    window.show();
    if (!highlight)
        window.findChild<QSyntaxHighlighter*>()->setDocument(nullptr);
    window.listModel().reset(longList(state.range(0)), 0);
    window.ShowCurrentLine();
    QApplication::processEvents();
    auto* enter = window.findChild<QAction*>(QStringLiteral("mmmDedtm"));
    auto* leave = window.findChild<QAction*>(QStringLiteral("mmmEdtmCan"));
    for (auto _ : state) {
        enter->trigger();
        QApplication::processEvents();
        leave->trigger(); // nothing changed: no question
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void DirectEditEnter(benchmark::State& state)
{
    enterAndLeave(state, true);
}
void DirectEditEnter_NoHighlight(benchmark::State& state)
{
    enterAndLeave(state, false);
}
// The floor of entering: the same text put into a plain QPlainTextEdit of
// the memo's size and font, shown, and emptied again.
void DirectEditEnter_PlainQt(benchmark::State& state)
{
    QFont font;
    {
        const TForm1 form;
        font = form.findChild<QPlainTextEdit*>(QStringLiteral("TxtEdit"))->font();
    }
    QWidget window;
    window.resize(640, 480);
    auto* memo = new QPlainTextEdit(&window);
    memo->setGeometry(0, 24, 377, 233);
    memo->setFont(font);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    window.show();
    QApplication::processEvents();
    std::string text;
    for (const std::string& line : longList(state.range(0)))
        text += line + '\n';
    const QString content = QString::fromStdString(text);
    for (auto _ : state) {
        memo->setPlainText(content);
        QApplication::processEvents();
        memo->setPlainText(QString());
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DirectEditEnter)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectEditEnter_NoHighlight)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectEditEnter_PlainQt)->Arg(30000)->Unit(benchmark::kMillisecond);

// One key typed into line 15,000 of a 30,000-line memo, as the user types:
// the time until the window is idle again (checking waits for a pause).
void typeKeys(benchmark::State& state, bool highlight)
{
    TForm1 window;
    window.show();
    if (!highlight)
        window.findChild<QSyntaxHighlighter*>()->setDocument(nullptr);
    window.listModel().reset(longList(30000), 0);
    window.ShowCurrentLine();
    window.findChild<QAction*>(QStringLiteral("mmmDedtm"))->trigger();
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("TxtEdit"));
    QTextCursor at(memo->document()->findBlockByNumber(15000));
    at.movePosition(QTextCursor::EndOfBlock);
    memo->setTextCursor(at);
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        const bool erase = (n++ % 2) == 1;
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                        erase ? QString() : QStringLiteral("x"));
        QApplication::sendEvent(memo, &press);
        QApplication::processEvents();
    }
}
void DirectEditKeystroke(benchmark::State& state)
{
    typeKeys(state, true);
}
void DirectEditKeystroke_NoHighlight(benchmark::State& state)
{
    typeKeys(state, false);
}
BENCHMARK(DirectEditKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectEditKeystroke_NoHighlight)->Unit(benchmark::kMicrosecond);

// The check of a whole fresh 30,000-line text, from the end of the pause
// to the report, run in slices between which the window handles input.
void DirectEditCheckAll(benchmark::State& state)
{
    TForm1 window;
    window.show();
    window.findChild<QAction*>(QStringLiteral("mmmDedtm"))->trigger();
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("TxtEdit"));
    auto* checker = window.findChild<DirectEditHighlighter*>();
    std::string text;
    for (const std::string& line : longList(30000))
        text += line + '\n';
    const QString content = QString::fromStdString(text);
    bool done = false;
    QObject::connect(checker, &DirectEditHighlighter::checked, [&done] { done = true; });
    for (auto _ : state) {
        memo->setPlainText(content);
        QApplication::processEvents();
        // The pause runs from the change on; time the rest.
        QElapsedTimer clock;
        clock.start();
        done = false;
        while (!done)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(std::max(0.0, seconds - DirectEditHighlighter::kPauseMs / 1000.0));
    }
}
BENCHMARK(DirectEditCheckAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The first check after entering with a 30,000-line list, which also
// highlights the lines out of view, from the end of the pause to the report.
void DirectEditFirstCheck(benchmark::State& state)
{
    TForm1 window;
    window.show();
    window.listModel().reset(longList(30000), 0);
    window.ShowCurrentLine();
    QApplication::processEvents();
    auto* enter = window.findChild<QAction*>(QStringLiteral("mmmDedtm"));
    auto* leave = window.findChild<QAction*>(QStringLiteral("mmmEdtmCan"));
    auto* checker = window.findChild<DirectEditHighlighter*>();
    bool done = false;
    QObject::connect(checker, &DirectEditHighlighter::checked, [&done] { done = true; });
    for (auto _ : state) {
        done = false;
        enter->trigger();
        QElapsedTimer clock;
        clock.start();
        while (!done)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(std::max(0.0, seconds - DirectEditHighlighter::kPauseMs / 1000.0));
        leave->trigger();
        QApplication::processEvents();
    }
}
BENCHMARK(DirectEditFirstCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
