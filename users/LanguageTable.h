#pragma once

#include <QString>
#include <QStringList>

// The languages of the component's built-in texts. The system runs in Brazilian Portuguese.
enum TUALanguage : int { uaPortuguesBr, uaEnglish, uaSpanish, uaFrench };

// The text of a key of the built-in language table in the given language. Keys match without
// regard to letter case; a key no row holds gives an empty text; a language value outside the
// four named ones reads the Portuguese block.
QString LanguageText(TUALanguage language, const QString &key);

// Every key of the table, in table order (each block holds the same keys).
QStringList LanguageKeys();
