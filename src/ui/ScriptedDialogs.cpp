/*
 * Stands in for real dialogs by logging each call and replying from first-in, first-out queues.
 * Questions and file dialogs have separate queues, so their relative order does not matter. An
 * empty queue yields a default reply and raises a counter instead of blocking.
 */
#include "ui/ScriptedDialogs.h"

#include <QStringList>

namespace velquin {

ScriptedDialogs::ScriptedDialogs()
{
    DialogSeam::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // If another seam was installed after this one, it stays in place.
    if (&DialogSeam::current() == this)
        DialogSeam::install(nullptr);
}

void ScriptedDialogs::queueAnswer(bool yes)
{
    m_answers.push_back(yes);
}

void ScriptedDialogs::queueFileName(const QString& path)
{
    m_fileNames.push_back(path);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Call& call : m_calls) {
        if (call.kind == CallKind::Ask || call.kind == CallKind::Tell)
            texts << call.text;
    }
    return texts;
}

const ScriptedDialogs::Call* ScriptedDialogs::lastCall() const
{
    return m_calls.isEmpty() ? nullptr : &m_calls.last();
}

bool ScriptedDialogs::ask(QWidget*, const QString& text)
{
    // Logged before the queue is looked at, so unscripted questions appear in the log too.
    m_calls.append({CallKind::Ask, text, MessageIcon::Question, {}});
    if (m_answers.empty()) {
        ++m_unscripted;
        return m_defaultAnswer;
    }
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedDialogs::tell(QWidget*, const QString& text, MessageIcon icon)
{
    m_calls.append({CallKind::Tell, text, icon, {}});
}

QString ScriptedDialogs::openFileName(QWidget*, const FileDialogRequest& request)
{
    m_calls.append({CallKind::OpenFile, {}, MessageIcon::Information, request});
    return nextFileName();
}

QString ScriptedDialogs::saveFileName(QWidget*, const FileDialogRequest& request)
{
    m_calls.append({CallKind::SaveFile, {}, MessageIcon::Information, request});
    return nextFileName();
}

QString ScriptedDialogs::nextFileName()
{
    // Open and save dialogs share this queue, so names must be queued in the order the dialogs
    // appear.
    if (m_fileNames.empty()) {
        ++m_unscripted;
        return {};
    }
    QString name = m_fileNames.front();
    m_fileNames.pop_front();
    return name;
}

} // namespace velquin
