#pragma once
// The language of the window: its own texts (velquin_en.qm, built into the
// program), Qt's own dialogs and buttons (qtbase_ja / qtbase_en) and the
// default QLocale (dates and sizes of the file dialogs).

#include "i18n/Language.h"

namespace velquin {

// Makes `language` the display language of the process and of every window
// built after this call: installs its translators (removing those of an
// earlier call) and sets QLocale's default. Needs a QCoreApplication. False
// when a translation could not be loaded (the texts then stay Japanese).
bool ApplyLanguage(Language language);

} // namespace velquin
