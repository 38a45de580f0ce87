#pragma once
// A main window for one test: settings in a fresh configuration folder,
// dialogs answered by a scripted seam, controls found by their names.

#include "support/ScratchDir.h"
#include "support/WholeMacro.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TForm1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velquin::test {

// Runs `act` on the modal dialog of type T as soon as it is open.
template <class T>
inline void whenDialogOpens(std::function<void(T&)> act, int triesLeft = 50)
{
    QTimer::singleShot(0, [act, triesLeft] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(*dialog);
            return;
        }
        if (triesLeft > 0)
            whenDialogOpens<T>(act, triesLeft - 1);
        else
            ADD_FAILURE() << "the dialog did not open";
    });
}

class TForm1Fixture : public ::testing::Test {
protected:
    TForm1Fixture()
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.qPath().toUtf8());
    }

    ~TForm1Fixture() override
    {
        m_form.reset();
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // The settings file the window reads and writes.
    QString settingsFile() const { return m_config.qPath() + QStringLiteral("/velquin/Tardo.ini"); }
    void writeSettingsFile(const QByteArray& content) const
    {
        QDir().mkpath(m_config.qPath() + QStringLiteral("/velquin"));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Creates and shows the window (FormCreate, then FormShow).
    TForm1& open(const QString& argument = QString())
    {
        m_form = std::make_unique<TForm1>(argument);
        m_form->show();
        return *m_form;
    }
    TForm1& form()
    {
        if (!m_form)
            open();
        return *m_form;
    }

    template <class T = QObject>
    T* find(const char* name)
    {
        T* object = form().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    QAction* action(const char* name) { return find<QAction>(name); }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return find<QCheckBox>(name); }
    QRadioButton* radio(const char* name) { return find<QRadioButton>(name); }
    QWidget* widget(const char* name) { return find<QWidget>(name); }
    QListView* list() { return find<QListView>("List1"); }
    QString panelMessage() { return find<QLabel>("PnlMsg")->text(); }

    // Enabled state of a menu item or a button.
    bool enabled(const char* name)
    {
        QObject* object = form().findChild<QObject*>(QString::fromLatin1(name));
        if (auto* item = qobject_cast<QAction*>(object))
            return item->isEnabled();
        if (auto* control = qobject_cast<QWidget*>(object))
            return control->isEnabled();
        ADD_FAILURE() << "no item " << name;
        return false;
    }

    // Replaces the list (start, then `lines`) and shows line 0, as opening a file does.
    void setLines(const std::vector<std::string>& lines)
    {
        form().listModel().reset(test::WithStart(lines), 0);
        form().selectLine(0);
        form().ShowCurrentLine();
    }
    QStringList lines() { return form().listModel().lineTexts(); }
    QString line(int index) { return form().listModel().lineText(index); }
    int selected() { return form().listModel().selected(); }

    // Selects a row as the user does, with the keyboard or a click.
    void userSelect(int row) { list()->setCurrentIndex(list()->model()->index(row, 0)); }

    // The name of the one visible editor panel ("" for none, "several" for more).
    QString visiblePanel()
    {
        QString shown;
        for (const char* name :
             {"PnlNone", "PnlCmd", "PnlStr", "PnlStr2", "PnlFind", "PnlRep", "PnlRep2", "PnlConv", "PnlEdit"}) {
            if (!widget(name)->isHidden())
                shown = shown.isEmpty() ? QString::fromLatin1(name) : QStringLiteral("several");
        }
        return shown;
    }

    ScriptedDialogs m_dialogs;

private:
    test::ScratchDir m_config;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
    std::unique_ptr<TForm1> m_form;
};

} // namespace velquin::test
