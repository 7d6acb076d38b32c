#include "platform/ui/FilteredLineEdit.h"

#include "platform/dialogs/DialogService.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QTimer>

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

std::optional<TFormaNumero> TFilteredLineEdit::FormaNumero() const
{
    if (!fNumbersOnly && !fNumeric) return std::nullopt;
    TFormaNumero forma;
    forma.negativo = !Rejects(QLatin1Char('-'));
    forma.decimais = Rejects(QLatin1Char(',')) ? 0 : -1;
    forma.aberta = !Rejects(QLatin1Char('0'));
    return forma;
}

void TFilteredLineEdit::AvisarColagemRecusada(const QString &aviso)
{
    MessageRequest request;
    request.text = aviso;
    request.kind = DialogKind::Information;
    request.buttons = {mrOk};
    request.defaultButton = request.cancelButton = request.closeResult = mrOk;
    Dialogs().ShowMessage(request);
}

void TFilteredLineEdit::InsertFiltered(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 32 && !Rejects(c)) insert(QString(c));
}

bool TFilteredLineEdit::Colar(const QString &text, QString &aviso)
{
    if (const std::optional<TFormaNumero> forma = FormaNumero()) {
        const QString colado = text.trimmed();
        if (!forma->aberta || colado.isEmpty()) return false;
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        const int fim = hasSelectedText() ? selectionEnd() : inicio;
        const std::optional<TNumeroColado> numero = ColarNumero(this->text(), inicio, fim, colado, *forma, maxLength());
        if (!numero) {
            aviso = AvisoNumero(*forma);
            return false;
        }
        // The whole text goes in again, so that no thousands dot stays in it.
        selectAll();
        insert(numero->texto);
        setCursorPosition(numero->cursor);
        return true;
    }
    aviso = RecusaColagem(text);
    if (!aviso.isEmpty()) return false;
    InsertFiltered(text);
    return true;
}

void TFilteredLineEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    QString aviso;
    if (!text.isEmpty() && !Colar(text, aviso) && !aviso.isEmpty()) AvisarColagemRecusada(aviso);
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
    // The platform's Paste item, by the caption it gives it (translated as the platform's is); the
    // shortcut follows after a tab only where context menus show shortcuts.
    const QString colar = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != colar) continue;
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
    if (!BeforeTextChange()) {
        event->ignore();
        return;
    }
    // Focused first, as a click would: a number box then shows the text it edits rather than its
    // formatted value, and the text at entry is the one before the drop.
    setFocus(Qt::MouseFocusReason);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    QString aviso;
    if (Colar(event->mimeData()->text(), aviso)) {
        event->acceptProposedAction();
        return;
    }
    // A refused drop is ignored, so that the text dragged stays where it came from; the notice
    // waits until the drop is over, as a modal box within it would hold the program dragged from.
    event->ignore();
    if (!aviso.isEmpty()) QTimer::singleShot(0, this, [this, aviso] { AvisarColagemRecusada(aviso); });
}
