// This benchmark times the window with a long command list. A whole new
// list of 30,000 lines is applied to List1 and shown, as opening a file or
// converting does, beside a baseline that only copies the same lines into a
// fresh vector of strings; and a whole-list change of that list (clearing
// it) is undone from the menu. Start-up, a key in the list and undo each
// stand beside a `_Baseline`, and opening and direct edit in and out beside
// a `_PlainQt` case: the same job done with plain Qt widgets in this binary.
// The run ends with each ratio and the machine's load.

#include "BenchMain.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "ui/CommandListModel.h"
#include "ui/DirectEditHighlighter.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStringListModel>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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

// This gives the same lines as a whole macro, start first, as the list
// takes it.
Lines longMacro(std::int64_t count)
{
    Lines lines = longList(count);
    lines.insert(lines.begin(), "start");
    return lines;
}

void ApplyLongList(benchmark::State& state)
{
    TForm1 window;
    window.show();
    QApplication::processEvents();
    const Lines lines = longMacro(state.range(0));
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
    window.listModel().reset(longMacro(state.range(0)), 0);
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

// This writes a macro file of `count` lines in `folder`, or the largest one
// of the long list that may still be opened when `count` is 0.
QString macroFile(const QTemporaryDir& folder, std::int64_t count)
{
    std::string bytes;
    for (std::int64_t n = count ? count : 12000; n > 0; n -= 100) {
        bytes = Eq3FileBytes(EncodeMacro(longMacro(n)).image);
        if (bytes.size() <= kMacroFileMaxSize)
            break;
    }
    const QString path = folder.filePath(QStringLiteral("macro.eq3"));
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// This case opens a file from the menu until the window is idle. The file
// dialog is answered at once, and the question about a list holding more
// than start is answered Yes.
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

// In the floor a plain Qt window reads, checks and decodes the same file,
// shows its lines in a list with the first selected, and saves its settings
// (the folder, two switches, the recent file) through QSettings, which
// reads the file and replaces it with one flushed write.
void OpenFile_PlainQt(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = macroFile(folder, state.range(0));
    const QString settingsFile = folder.filePath(QStringLiteral("plain.ini"));
    QListView view;
    // The rows have one height, as a list of one-line texts would set up.
    view.setUniformItemSizes(true);
    QStringListModel model;
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const auto file = ReadEq3File(path.toStdString());
        QStringList lines;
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
// The files have 100 lines, or are the largest file (about 10,000 lines in
// 65,535 bytes).
BENCHMARK(OpenFile)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFile_PlainQt)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// This case enters direct edit mode with the same list (the memo is filled
// and highlighted where it is in view) and leaves it. `_NoHighlight` is the
// same without the highlighter, which shows what highlighting adds, and
// `_PlainQt` puts the same text in a plain QPlainTextEdit.
void enterAndLeave(benchmark::State& state, bool highlight)
{
    TForm1 window;
    window.show();
    if (!highlight)
        window.findChild<QSyntaxHighlighter*>()->setDocument(nullptr);
    window.listModel().reset(longMacro(state.range(0)), 0);
    window.ShowCurrentLine();
    QApplication::processEvents();
    auto* enter = window.findChild<QAction*>(QStringLiteral("mmmDedtm"));
    auto* leave = window.findChild<QAction*>(QStringLiteral("mmmEdtmCan"));
    for (auto _ : state) {
        enter->trigger();
        QApplication::processEvents();
        leave->trigger(); // Nothing changed, so nothing is asked.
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
// The floor of entering puts the same text into a plain QPlainTextEdit of
// the memo's size and font, shows it and empties it again.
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

// This case types one key into line 15,000 of a 30,000-line memo, as the
// user types, and times until the window is idle again (checking waits for
// a pause).
void typeKeys(benchmark::State& state, bool highlight)
{
    TForm1 window;
    window.show();
    if (!highlight)
        window.findChild<QSyntaxHighlighter*>()->setDocument(nullptr);
    window.listModel().reset(longMacro(30000), 0);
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

// This case times the check of a whole fresh 30,000-line text, from the end
// of the pause to the report; the check runs in slices between which the
// window handles input.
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
        // The pause runs from the change on, and the rest is timed.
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

// This case times the first check after entering with a 30,000-line list,
// which also highlights the lines out of view, from the end of the pause to
// the report.
void DirectEditFirstCheck(benchmark::State& state)
{
    TForm1 window;
    window.show();
    window.listModel().reset(longMacro(30000), 0);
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

// --- plain-Qt baselines -----------------------------------------------------
// Each `_Baseline` below does the window's job with plain Qt widgets in this
// same binary; it is the floor the window is measured against.

// This is the least window that shows and edits a list of lines: a menu bar
// with an undo stack, a list view over a string list model, a line edit and
// a memo for direct editing.
class PlainWindow : public QMainWindow {
public:
    PlainWindow()
    {
        QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("Open"));
        file->addAction(QStringLiteral("Save"));
        QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
        edit->addAction(history.createUndoAction(this));
        edit->addAction(history.createRedoAction(this));
        auto* client = new QWidget(this);
        auto* layout = new QVBoxLayout(client);
        list = new QListView(client);
        list->setUniformItemSizes(true);
        list->setModel(&model);
        line = new QLineEdit(client);
        memo = new QPlainTextEdit(client);
        memo->hide();
        layout->addWidget(list);
        layout->addWidget(line);
        layout->addWidget(memo);
        setCentralWidget(client);
        resize(640, 480);
    }

    // This shows the list `lines`, with the first line selected and shown in
    // the line edit.
    void showLines(const QStringList& lines)
    {
        model.setStringList(lines);
        list->setCurrentIndex(model.index(0));
        line->setText(lines.value(0));
    }

    QStringListModel model;
    QUndoStack history;
    QListView* list;
    QLineEdit* line;
    QPlainTextEdit* memo;
};

QStringList toStringList(const Lines& lines)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        list.push_back(QString::fromStdString(line));
    return list;
}

// This counts the widgets of each common kind a window holds, and its
// actions.
struct WidgetCounts {
    std::map<std::string, int> kinds;
    int actions = 0;
};

WidgetCounts countWidgets(const QWidget& window)
{
    // Each widget counts as the most derived of these kinds it is; anything
    // else counts as a plain widget.
    static const char* const kKinds[] = {"QPlainTextEdit", "QListView", "QLineEdit",   "QCheckBox",
                                         "QRadioButton",   "QComboBox", "QPushButton", "QToolButton",
                                         "QLabel",         "QGroupBox", "QFrame",      "QMenu"};
    WidgetCounts counts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const char* kind = "QWidget";
        for (const char* candidate : kKinds) {
            if (widget->inherits(candidate)) {
                kind = candidate;
                break;
            }
        }
        ++counts.kinds[kind];
    }
    counts.actions = static_cast<int>(window.findChildren<QAction*>().size());
    return counts;
}

// This builds as many plain Qt widgets of each kind as `counts` names, in
// one client area of a main window, and as many actions in one menu.
void buildLike(QMainWindow& window, const WidgetCounts& counts)
{
    auto* client = new QWidget(&window);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menu"));
    for (int i = 0; i < counts.actions; ++i)
        menu->addAction(QStringLiteral("Action %1").arg(i));
    for (const auto& [kind, count] : counts.kinds) {
        for (int i = 0; i < count; ++i) {
            QWidget* widget = nullptr;
            if (kind == "QPlainTextEdit")
                widget = new QPlainTextEdit(client);
            else if (kind == "QListView")
                widget = new QListView(client);
            else if (kind == "QLineEdit")
                widget = new QLineEdit(client);
            else if (kind == "QCheckBox")
                widget = new QCheckBox(QStringLiteral("Check"), client);
            else if (kind == "QRadioButton")
                widget = new QRadioButton(QStringLiteral("Radio"), client);
            else if (kind == "QComboBox")
                widget = new QComboBox(client);
            else if (kind == "QPushButton")
                widget = new QPushButton(QStringLiteral("Button"), client);
            else if (kind == "QToolButton")
                widget = new QToolButton(client);
            else if (kind == "QLabel")
                widget = new QLabel(QStringLiteral("Label"), client);
            else if (kind == "QGroupBox")
                widget = new QGroupBox(QStringLiteral("Group"), client);
            else if (kind == "QFrame")
                widget = new QFrame(client);
            else if (kind == "QMenu")
                widget = new QMenu(client);
            else
                widget = new QWidget(client);
            widget->setGeometry(i % 20 * 30, i / 20 * 20, 28, 18);
        }
    }
    window.setCentralWidget(client);
    window.resize(640, 480);
}

// This case builds the window and shows it, until it is idle; the baseline
// builds as many plain Qt widgets of the same kinds and actions and shows
// them.
void StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 window;
        window.show();
        QApplication::processEvents();
    }
}
void StartUp_Baseline(benchmark::State& state)
{
    WidgetCounts counts;
    {
        TForm1 window;
        counts = countWidgets(window);
    }
    for (auto _ : state) {
        QMainWindow window;
        buildLike(window, counts);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(StartUp)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_Baseline)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

// This case presses one key in the list of 30,000 lines (down, then up)
// and times until the window is idle, with the next line selected and
// shown in the panels.
void KeyPress(benchmark::State& state)
{
    TForm1 window;
    window.show();
    window.listModel().reset(longMacro(30000), 15000);
    window.ShowCurrentLine();
    auto* list = window.findChild<QListView*>(QStringLiteral("List1"));
    list->setFocus();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, (n++ % 2) == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        QApplication::processEvents();
    }
}
void KeyPress_Baseline(benchmark::State& state)
{
    PlainWindow window;
    window.show();
    window.showLines(toStringList(longList(30000)));
    window.list->setCurrentIndex(window.model.index(15000));
    window.list->setFocus();
    QObject::connect(window.list->selectionModel(), &QItemSelectionModel::currentChanged, &window,
                     [&window](const QModelIndex& index) { window.line->setText(index.data().toString()); });
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, (n++ % 2) == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(window.list, &press);
        QApplication::processEvents();
    }
}
BENCHMARK(KeyPress)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyPress_Baseline)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);

// The plain Qt undo of a whole-list change (the list cleared) is an undo
// command that gives the model its old list back.
class PlainListChange : public QUndoCommand {
public:
    PlainListChange(QStringListModel& model, QStringList after)
        : m_model(model)
        , m_other(std::move(after))
    {
    }
    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap()
    {
        QStringList now = m_model.stringList();
        m_model.setStringList(m_other);
        m_other = std::move(now);
    }
    QStringListModel& m_model;
    QStringList m_other;
};

void UndoLongListChange_Baseline(benchmark::State& state)
{
    PlainWindow window;
    window.show();
    window.showLines(toStringList(longList(state.range(0))));
    window.history.push(new PlainListChange(window.model, {}));
    QApplication::processEvents();
    for (auto _ : state) {
        window.history.undo();
        window.list->setCurrentIndex(window.model.index(0));
        QApplication::processEvents();
        state.PauseTiming();
        if (window.model.rowCount() != state.range(0))
            state.SkipWithError("the undo did not bring the list back");
        window.history.redo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(UndoLongListChange_Baseline)
    ->ComputeStatistics("min", Fastest)
    ->Arg(15000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

// --- reporting ------------------------------------------------------------------

// This reporter writes the console report, then each case beside its
// baseline from the same run: the ratio of the medians and of the fastest
// repetitions.
class RatioReporter : public AggregateReporter {
public:
    void Finalize() override
    {
        AggregateReporter::Finalize();
        double load[3] = {};
        if (getloadavg(load, 3) == 3)
            std::printf("\nload average after the run: %.1f %.1f %.1f\n", load[0], load[1], load[2]);
        std::printf("\n%-34s %11s %11s %8s %8s\n", "case", "median ms", "plain Qt", "ratio", "fastest");
        const std::map<std::string, Times>& all = times();
        for (const auto& [name, t] : all) {
            const std::size_t slash = std::min(name.find('/'), name.size());
            const std::string function = name.substr(0, slash);
            if (function.ends_with("_Baseline") || function.ends_with("_PlainQt"))
                continue;
            auto baseline = all.find(function + "_Baseline" + name.substr(slash));
            if (baseline == all.end())
                baseline = all.find(function + "_PlainQt" + name.substr(slash));
            const double median = t.median * 1e3;
            if (baseline == all.end() || baseline->second.median <= 0) {
                std::printf("%-34s %11.3f %11s %8s %8s\n", name.c_str(), median, "-", "-", "-");
                continue;
            }
            const double baselineMedian = baseline->second.median * 1e3;
            char fastest[16] = "-";
            if (t.fastest > 0 && baseline->second.fastest > 0)
                std::snprintf(fastest, sizeof fastest, "%.2f", t.fastest / baseline->second.fastest);
            std::printf("%-34s %11.3f %11.3f %8.2f %8s\n", name.c_str(), median, baselineMedian,
                        median / baselineMedian, fastest);
        }
        std::fflush(stdout);
    }
};

} // namespace
} // namespace velquin

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The run has settings of its own, so that it never touches the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // The offscreen platform warns at every window it shows that it keeps no
    // size hints, which says nothing about the run.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            qtHandler(type, context, message);
    });
    QApplication app(argc, argv);
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average before the run: %.1f %.1f %.1f\n", load[0], load[1], load[2]);
    // Every case runs five times.
    velquin::RatioReporter reporter;
    return velquin::RunBenchmarks(argc, argv, {5, "0.1"}, reporter);
}
