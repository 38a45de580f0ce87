#pragma once
// A dialog seam for tests: answers questions and file dialogs from queues
// filled beforehand and records every call. Constructing one installs it;
// destroying it puts the production seam back.

#include "ui/DialogSeam.h"

#include <QList>
#include <QString>

#include <deque>

namespace velquin {

class ScriptedDialogs final : public DialogSeam {
public:
    enum class CallKind { Ask, Tell, OpenFile, SaveFile };

    struct Call {
        CallKind kind;
        QString text;              // message text (Ask, Tell)
        MessageIcon icon;          // Question for Ask
        FileDialogRequest request; // OpenFile, SaveFile
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The answer to the next question (true = Yes).
    void queueAnswer(bool yes);
    // The name the next file dialog returns ("" = cancelled).
    void queueFileName(const QString& path);

    // What an unscripted question answers (No by default) and an unscripted
    // file dialog returns ("" = cancelled). Such calls are counted.
    void setDefaultAnswer(bool yes) { m_defaultAnswer = yes; }
    int unscriptedCalls() const { return m_unscripted; }

    const QList<Call>& calls() const { return m_calls; }
    // The texts of every Ask and Tell, in order.
    QStringList messages() const;
    // The last call, or nullptr when there was none.
    const Call* lastCall() const;
    // Answers and names still waiting.
    std::size_t pendingAnswers() const { return m_answers.size(); }
    std::size_t pendingFileNames() const { return m_fileNames.size(); }
    void clearCalls() { m_calls.clear(); }

    bool ask(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text, MessageIcon icon) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;

private:
    QString nextFileName();

    std::deque<bool> m_answers;
    std::deque<QString> m_fileNames;
    QList<Call> m_calls;
    bool m_defaultAnswer = false;
    int m_unscripted = 0;
};

} // namespace velquin
