/*
 * Compares the recorded macro in the registry with the one last known and signals whether it is
 * new. check() hands the reading to a worker, and finished() judges the result back on the
 * watcher's thread. A generation count ties each result to the knowledge it started from.
 */
#include "ui/RecordedMacroWatch.h"

#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "storage/RecordedMacro.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

namespace velquin {

RecordedMacroWatch::RecordedMacroWatch(QObject* parent)
    : QObject(parent)
{
    connect(&m_reading, &QFutureWatcher<Reading>::finished, this, &RecordedMacroWatch::finished);
}

void RecordedMacroWatch::know(std::optional<Image> image)
{
    m_knows = true;
    m_known = std::move(image);
    ++m_generation;
    emit noNews();
}

void RecordedMacroWatch::check()
{
    if (checking())
        return;
    m_checking = true;
    m_checkGeneration = m_generation;
    m_reading.setFuture(QtConcurrent::run(&RecordedMacroWatch::readRecordedMacro));
}

// Runs on a worker thread: only reads, and only through objects of its own.
RecordedMacroWatch::Reading RecordedMacroWatch::readRecordedMacro()
{
    try {
        const RegistryStore store(ChooseRegistryLocation());
        return {true, PeekRecordedMacro(store)};
    } catch (const RecordedMacroError& error) {
        if (error.kind() == RecordedMacroError::Kind::NotRecorded)
            return {true, std::nullopt};
    } catch (const std::exception&) {
        // An unusable registry says nothing new; the commands report it.
    }
    return {};
}

void RecordedMacroWatch::finished()
{
    m_checking = false;
    // If know() ran during the reading, the counts differ, say 3 against 4, and the result may
    // predate it. know() has already emitted noNews.
    if (m_checkGeneration != m_generation)
        return;
    Reading reading = m_reading.result();
    if (!reading.read)
        return;
    if (!m_knows) {
        know(std::move(reading.image));
        return;
    }
    // A macro that is gone is no news, even when one was known.
    if (reading.image && reading.image != m_known) {
        m_news = std::move(reading.image);
        emit newRecording();
    } else
        emit noNews();
}

} // namespace velquin
