#pragma once
// Notices a recording the host made while the window was elsewhere. Each
// check reads the recorded macro on a worker thread (through Wine that takes
// a Wine process, so the window never waits for it) and compares it with
// the macro the window read or saved last.

#include <QFutureWatcher>
#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

namespace velquin {

class RecordedMacroWatch : public QObject {
    Q_OBJECT
public:
    using Image = std::vector<std::uint16_t>;

    explicit RecordedMacroWatch(QObject* parent = nullptr);

    // The recorded macro as the window read or saved it last (nullopt: none
    // recorded). A check under way is then of no use and is dropped.
    void know(std::optional<Image> image);
    // Starts a check unless one is under way. The first check that finds a
    // macro before anything is known takes it as known.
    void check();
    // True from the start of a check until its result has been handled,
    // which happens a little after the reading itself has finished.
    bool checking() const { return m_checking; }
    // The new recording becomes the known one: it is not told of again.
    void ignoreNews() { know(m_news); }

signals:
    // The recorded macro differs from the known one.
    void newRecording();
    // It is the known one again, or none is recorded, or it became known.
    void noNews();

private:
    struct Reading {
        bool read = false; // false: the registry could not be read
        std::optional<Image> image;
    };
    static Reading readRecordedMacro();
    void finished();

    QFutureWatcher<Reading> m_reading;
    bool m_checking = false;
    bool m_knows = false;
    std::optional<Image> m_known;
    std::optional<Image> m_news; // what newRecording() told of last
    // Counts what the window came to know; a check started before the
    // latest is dropped.
    unsigned m_generation = 0;
    unsigned m_checkGeneration = 0;
};

} // namespace velquin
