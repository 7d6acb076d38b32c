#include "platform/ui/FilteredLineEdit.h"

#include <QKeyEvent>
#include <QProxyStyle>

namespace {
// The platform masks passwords with its own bullet; the system's screens show "*".
class AsteriskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool IsEspecialChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126)
        || u == 168 || u == 170 || u == 180 || u == 186;
}
}

TFilteredLineEdit::TFilteredLineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { ToUpper(); });
}

void TFilteredLineEdit::SetUpperCase(bool on)
{
    fUpperCase = on;
    ToUpper();
}

void TFilteredLineEdit::SetNumeric(bool on)
{
    fNumeric = on;
    setAlignment(on ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void TFilteredLineEdit::SetPasswordEcho(bool on)
{
    if (on && !findChild<AsteriskStyle *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *style = new AsteriskStyle;
        style->setParent(this);
        setStyle(style);
    }
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

bool TFilteredLineEdit::Rejects(QChar c) const
{
    if (c == QLatin1Char('\b'))
        return false;
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (fNumbersOnly && !digit && c != QLatin1Char(','))
        return true;
    if (fNumeric && !digit && c != QLatin1Char(',') && c != QLatin1Char('-'))
        return true;
    return fNoEspecialChar && IsEspecialChar(c);
}

void TFilteredLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier);
    if (printable) {
        for (QChar c : typed) {
            if (Rejects(c)) {
                event->accept();
                return;
            }
        }
        if (fUpperCase && typed != typed.toUpper()) {
            QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                            event->isAutoRepeat(), ushort(event->count()));
            QLineEdit::keyPressEvent(&upper);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TFilteredLineEdit::ToUpper()
{
    if (!fUpperCase)
        return;
    const QString current = text();
    const QString upper = current.toUpper();
    if (upper == current)
        return;
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(qMin(cursor, int(upper.size())));
}
