#include "platform/ui/FilteredLineEdit.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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
    if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
        Paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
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

void TFilteredLineEdit::InsertFiltered(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 32 && !Rejects(c)) insert(QString(c));
}

void TFilteredLineEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty() && AcceptsPasted(text)) InsertFiltered(text);
}

void TFilteredLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection where the system has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        if (BeforeTextChange()) {
            deselect();
            Paste(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TFilteredLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The platform's Paste item is the one that shows the paste shortcut after its text.
    const QString atalho = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions()) {
        if (!action->text().endsWith(atalho)) continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        disconnect(action, nullptr, this, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            if (BeforeTextChange()) Paste(QClipboard::Clipboard);
        });
    }
    menu->popup(event->globalPos());
}

void TFilteredLineEdit::dropEvent(QDropEvent *event)
{
    // Text moved within the editor has passed the filters already.
    if (isReadOnly() || !event->mimeData()->hasText() || event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!BeforeTextChange() || !AcceptsPasted(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertFiltered(event->mimeData()->text());
    setFocus(Qt::MouseFocusReason);
}
