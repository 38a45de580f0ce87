// The fixed layouts hold their texts in both languages: every label, button,
// check box and radio button of the window and its dialogs is as wide as its
// text needs, lies inside its panel and overlaps no other text; no two items
// of a menu, and no two controls a user sees together (nor a control and a
// menu title), share an access key.
#include "TForm1Fixture.h"

#include "ui/DialogSeam.h"
#include "ui/TFormAbout.h"
#include "ui/TFormInsStr.h"
#include "ui/TFormOption.h"
#include "ui/WindowFont.h"
#include "ui/WindowLanguage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace velquin::test {
namespace {

// The controls of `top` that show a text, and where each falls short.
QStringList faults(QWidget& top)
{
    QStringList found;
    // The part of each control its text takes (check boxes in a column
    // overlap by a pixel by design).
    std::vector<std::pair<QWidget*, QRect>> texted;
    for (QWidget* control : top.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (qobject_cast<QToolButton*>(control) != nullptr || (label == nullptr && button == nullptr))
            continue;
        const QString text = label != nullptr ? label->text() : button->text();
        if (text.isEmpty() || (label != nullptr && !label->pixmap().isNull()))
            continue;
        const QString name = top.objectName() + QLatin1Char('/') + control->objectName() + QStringLiteral(" \"")
            + text.left(30) + QLatin1Char('"');
        const QSize hint = control->sizeHint();
        const bool wraps = label != nullptr && label->wordWrap();
        texted.emplace_back(control,
                            QRect(control->pos(),
                                  QSize(wraps ? control->width() : std::min(control->width(), hint.width()),
                                        (wraps ? label->heightForWidth(control->width()) : control->height()) - 1)));
        if (label != nullptr && label->wordWrap()) {
            if (label->heightForWidth(control->width()) > control->height())
                found << name
                        + QStringLiteral(": needs %1 px high, has %2")
                              .arg(label->heightForWidth(control->width()))
                              .arg(control->height());
        } else if (hint.width() > control->width()) {
            found << name + QStringLiteral(": needs %1 px wide, has %2").arg(hint.width()).arg(control->width());
        }
        const QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry()))
            found << name + QStringLiteral(": outside its panel");
    }
    for (std::size_t i = 0; i < texted.size(); ++i)
        for (std::size_t k = i + 1; k < texted.size(); ++k)
            if (texted[i].first->parentWidget() == texted[k].first->parentWidget()
                && texted[i].second.intersects(texted[k].second))
                found << top.objectName() + QLatin1Char('/') + texted[i].first->objectName()
                        + QStringLiteral(" overlaps ") + texted[k].first->objectName();
    return found;
}

struct LanguageCase {
    const char* name;
    Language language;
};

void PrintTo(const LanguageCase& languageCase, std::ostream* out)
{
    *out << languageCase.name;
}

class LayoutFit : public TForm1Fixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The dialogs take the application's font, as the program sets it.
    LayoutFit()
        : m_oldFont(QApplication::font())
    {
        ApplyLanguage(GetParam().language);
        QApplication::setFont(WindowFont());
    }
    ~LayoutFit() override
    {
        QApplication::setFont(m_oldFont);
        ApplyLanguage(Language::Japanese);
    }

private:
    QFont m_oldFont;
};

TEST_P(LayoutFit, EveryTextFitsItsControl)
{
    form().setObjectName(QStringLiteral("TForm1"));
    QStringList found = faults(form());
    TFormInsStr insert(false);
    insert.setObjectName(QStringLiteral("TFormInsStr"));
    found << faults(insert);
    TFormOption option(0);
    option.setObjectName(QStringLiteral("TFormOption"));
    found << faults(option);
    TFormAbout about(m_dialogs);
    about.setObjectName(QStringLiteral("TFormAbout"));
    found << faults(about);
    EXPECT_EQ(found, QStringList()) << found.join(QLatin1Char('\n')).toStdString();
}

// The access key of a caption ('\0' for none).
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return QChar();
}

// Within each menu, and in the menu bar, no two items share an access key.
TEST_P(LayoutFit, AccessKeysAreUniqueInEachMenu)
{
    QList<QWidget*> menus{form().menuBar()};
    for (QMenu* menu : form().findChildren<QMenu*>())
        menus << menu;
    for (QWidget* menu : menus) {
        std::map<QChar, QString> seen;
        for (const QAction* item : menu->actions()) {
            const QChar key = accessKey(item->text());
            if (item->isSeparator() || key.isNull())
                continue;
            const auto [place, added] = seen.emplace(key, item->text());
            EXPECT_TRUE(added) << menu->objectName().toStdString() << ": " << item->text().toStdString() << " and "
                               << place->second.toStdString();
        }
    }
}

// The access keys a user can press in `top` as it stands: of each visible
// label that has a buddy, button, check box and radio button, with the
// control's name.
std::multimap<QChar, QString> visibleAccessKeys(QWidget& top)
{
    std::multimap<QChar, QString> keys;
    for (QWidget* control : top.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&top) || qobject_cast<QMenu*>(control) != nullptr)
            continue;
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(control); label != nullptr && label->buddy() != nullptr)
            text = label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        const QChar key = accessKey(text);
        if (!key.isNull())
            keys.emplace(key, control->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"'));
    }
    return keys;
}

// Two controls with one access key: Alt+key reaches only one of them (or
// takes turns); a control with the key of a menu title keeps the menu shut.
// The one pair the design fixes is the list's label "命令リスト(&T)" beside
// the menu "ツール(&T)": Alt+T goes to the list while it can take the focus,
// else the menu opens (see TForm1::eventFilter).
QStringList accessKeyClashes(const std::multimap<QChar, QString>& controls, const std::map<QChar, QString>& menus)
{
    QStringList found;
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        const auto next = std::next(it);
        if (next != controls.end() && next->first == it->first)
            found << it->second + QStringLiteral(" and ") + next->second;
        const auto menu = menus.find(it->first);
        if (menu != menus.end() && !it->second.startsWith(QLatin1String("LabList ")))
            found << it->second + QStringLiteral(" and the menu ") + menu->second;
    }
    return found;
}

// Every panel of the window (one for each kind of line, the empty one of
// start, direct edit mode) and every dialog, in both languages.
TEST_P(LayoutFit, AccessKeysAreUniqueInEachPanelAndDialog)
{
    std::map<QChar, QString> menus;
    for (const QAction* title : form().menuBar()->actions())
        if (!accessKey(title->text()).isNull())
            menus.emplace(accessKey(title->text()), QLatin1Char('"') + title->text() + QLatin1Char('"'));
    ASSERT_EQ(menus.size(), 4u);

    QStringList found;
    const char* const kinds[] = {
        "cmdid EEID_FILE_NEW",   "put \"a\"",
        "input \"a\"",           "find \"a\" 0 0 0 0 0 0",
        "rep \"a\" \"b\" 0 0 0", "repal \"a\" \"b\" 0 0 0 0",
        "conv 0 0 0 0 0 0 1",
    };
    setLines(std::vector<std::string>(std::begin(kinds), std::end(kinds)));
    for (int row = 0; row <= static_cast<int>(std::size(kinds)); ++row) {
        userSelect(row);
        for (const QString& clash : accessKeyClashes(visibleAccessKeys(form()), menus))
            found << visiblePanel() + QStringLiteral(": ") + clash;
    }
    action("mmmDedtm")->trigger();
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlEdit"));
    for (const QString& clash : accessKeyClashes(visibleAccessKeys(form()), menus))
        found << QStringLiteral("PnlEdit: ") + clash;

    TFormInsStr insert(false);
    TFormOption option(0);
    TFormAbout about(m_dialogs);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&insert, &option, &about}) {
        for (const QString& clash : accessKeyClashes(visibleAccessKeys(*dialog), {}))
            found << dialog->objectName() + QStringLiteral(": ") + clash;
    }
    EXPECT_EQ(found, QStringList()) << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutFit,
                         ::testing::Values(LanguageCase{"Japanese", Language::Japanese},
                                           LanguageCase{"English", Language::English}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace velquin::test
