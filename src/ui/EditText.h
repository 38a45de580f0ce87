#pragma once
// Text the program puts into an edit box.

#include <QLineEdit>
#include <QString>
#include <QStringDecoder>

#include <string_view>

namespace velquin {

// A line's UTF-8 text for an edit box, every character kept: QString's own
// conversion drops a byte order mark (U+FEFF) at the start, and a box that
// lost it would write a text that stores otherwise.
inline QString TextOfUtf8(std::string_view utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Puts `text` into `edit`. A text the box already holds is left alone:
// setText would move the caret to the end, drop the selection and clear the
// undo history, also for the same text.
inline void PutText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace velquin
