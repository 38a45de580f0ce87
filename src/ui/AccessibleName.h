#pragma once
// Names that a screen reader speaks for controls whose own text says nothing.

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QString>

namespace velquin {

// A caption as spoken: without its access key ("(&I)" or a lone "&") and
// without the colon that ends a label.
inline QString CaptionName(const QString& caption)
{
    QString name = caption;
    name.remove(QRegularExpression(QStringLiteral("\\(&[^)]\\)")));
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    name.replace(QStringLiteral("&&"), QStringLiteral("&"));
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    return name.trimmed();
}

// `control` takes the name of the label in front of it.
inline void NameAfterLabel(QWidget* control, const QLabel* label)
{
    control->setAccessibleName(CaptionName(label->text()));
}

// The scroll bars of `area`, by their direction.
inline void NameScrollBars(QAbstractScrollArea* area)
{
    area->horizontalScrollBar()->setAccessibleName(
        QCoreApplication::translate("velquin::AccessibleName", "横スクロール バー"));
    area->verticalScrollBar()->setAccessibleName(
        QCoreApplication::translate("velquin::AccessibleName", "縦スクロール バー"));
}

} // namespace velquin
